/*
 * Opens three popups through the UI manager of a ScreenScene and checks what they show, charge and
 * report. A test sets the profile first, shows the popup, then presses its buttons or steps frames
 * to let its animations run. The profile is one shared instance that the popups and the tests both
 * read. Reports and events are handed over by the call that reads them, so a later read sees just
 * what came after it.
 */
#include <gtest/gtest.h>

#include "ScreenScene.h"
#include "engine/ObjectPool.h"
#include "engine/ParticleSystem.h"
#include "menus/BuyItemMenu.h"
#include "menus/NewElementMenu.h"
#include "menus/NoticeHardMenu.h"

using namespace capy;
using namespace capy::menutest;

namespace {

// The list is taken by value, so erasing works on a copy. A report without a type reads as an
// empty string and is dropped with the other kinds.
std::vector<nlohmann::json> Customs(std::vector<nlohmann::json> reports) {
    std::erase_if(reports, [](const nlohmann::json& r) { return r.value("type", "") != "CustomEvent"; });
    return reports;
}

nlohmann::json Custom(const std::string& name, int value) {
    return {{"type", "CustomEvent"}, {"name", name}, {"value", value}};
}

// The shipped purchase screen, one coin short and then at exactly the price, with the notice
// stand-in catching what the screen asks the notice to say.
TEST(BuyItemMenuTest, OneCoinShortAsksForTheNoticeAndChangesNothingWhileThePriceBuysThree) {
    ScreenScene s;
    UserConfig& profile = UserConfig::Instance();
    // The level set here is the value the show and buy reports must carry, so it has to be in
    // place before the popup opens.
    profile.SetCurLevel(9);
    profile.SetAmountShuffle(0);
    s.ui->ShowBuyItemMenu(eBooster::Shuffle);
    auto* buy = UIManager::As<BuyItemMenu>(s.ui->buyItemMenu);
    ASSERT_NE(buy, nullptr);
    const int price = buy->PriceOf(eBooster::Shuffle);
    ASSERT_GT(price, 0);
    EXPECT_EQ(buy->priceTxt->text, std::to_string(price));
    EXPECT_EQ(Customs(s.Reports()), std::vector<nlohmann::json>{Custom("show_buy_booster", 9)});
    s.Frames(40);

    // The price was asserted to be above zero, so one less is still a valid balance.
    profile.SetCoin(price - 1);
    ScreenScene::Click(buy->buyCoinBtn);
    ASSERT_NE(s.Notice(), nullptr);
    EXPECT_EQ(s.Notice()->content, "Not enough coin");
    EXPECT_FALSE(s.Notice()->checkInternet);
    EXPECT_EQ(profile.Coin(), price - 1);
    EXPECT_EQ(profile.AmountShuffle(), 0);
    EXPECT_TRUE(Customs(s.Reports()).empty());
    s.Frames(40);
    EXPECT_TRUE(buy->gameObject().activeSelf());

    profile.SetCoin(price);
    // Discards the events gathered so far, so that the later comparison sees those of the purchase
    // alone.
    s.Events();
    ScreenScene::Click(buy->buyCoinBtn);
    ScreenScene::Click(buy->buyCoinBtn); // a second press on the closing popup pays nothing
    EXPECT_EQ(profile.Coin(), 0);
    EXPECT_EQ(profile.AmountShuffle(), 3);
    // One report and one event for two presses show that the second press did not start another
    // purchase; the amount goes from 0 to 3, not to 6.
    EXPECT_EQ(Customs(s.Reports()), std::vector<nlohmann::json>{Custom("buy_booster_Shuffle", 9)});
    EXPECT_EQ(s.Events(), std::vector<std::string>{"AddItem"});
    s.Frames(16);
    EXPECT_FALSE(buy->gameObject().activeSelf());
}

TEST(NewElementMenuTest, ASecondIntroductionLeavesOnePictureTheNewOne) {
    ScreenScene s;
    s.ui->ShowNewElementMenu(eTypeElement::Stone);
    auto* intro = UIManager::As<NewElementMenu>(s.ui->newElementMenu);
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->nameTxt->text, "Stone");
    EXPECT_EQ(intro->contentTxt->text, "The capybaras will be blocked from moving by stones");
    ASSERT_EQ(intro->parentNewElement->childCount(), 1);
    EXPECT_EQ(intro->parentNewElement->GetChild(0)->gameObject().GetComponent<Image>()->sprite, "Icons/Elements/Stone");

    // The first introduction is closed and given 20 frames before the next one opens, so the same
    // popup object is used again with a picture still to be replaced.
    intro->Hide();
    s.Frames(20);
    s.ui->ShowNewElementMenu(eTypeElement::LockDirection);
    EXPECT_EQ(intro->nameTxt->text, "Lock Direction");
    ASSERT_EQ(intro->parentNewElement->childCount(), 1);
    EXPECT_EQ(intro->parentNewElement->GetChild(0)->gameObject().GetComponent<Image>()->sprite,
              "Icons/Elements/LockDirection");
    // The replaced picture is not destroyed but parked in the pool under its own path, ready for
    // the next Stone introduction.
    EXPECT_EQ(s.engine.Service<ObjectPool>().parkedCount("Icons/Elements/Stone"), 1u);
}

// Each type's pair of colours dresses the title and every effect; the title waits for the
// popup to grow.
TEST(NoticeHardMenuTest, HardAndSuperHardTakeTheirOwnColourOfEachPair) {
    std::vector<LevelInfo> levels = NormalLevels(40);
    // The table counts from zero while levels count from one: index 5 is level 6 and index 19 is
    // level 20.
    levels[5].eTypeLevel = eTypeLevel::Hard;
    levels[19].eTypeLevel = eTypeLevel::SuperHard;
    ScreenScene s(levels);
    struct Case {
        int level;
        // Index into the popup's pairs of text colours, icons and effect colours: 0 for hard, 1
        // for super hard.
        std::size_t look;
        const char* title;
    };
    for (const Case& c : {Case{6, 0, "HARD LEVEL"}, Case{20, 1, "SUPER HARD LEVEL"}}) {
        SCOPED_TRACE(c.level);
        UserConfig::Instance().SetCurLevel(c.level);
        s.ui->ShowNoticeHardMenu();
        auto* notice = UIManager::As<NoticeHardMenu>(s.ui->noticeHardMenu);
        ASSERT_NE(notice, nullptr);
        ASSERT_FALSE(notice->particleSystems.empty());
        EXPECT_EQ(notice->nameTxt->text, c.title);
        EXPECT_EQ(notice->nameTxt->color, notice->colorTxts.at(c.look));
        EXPECT_EQ(notice->icon->sprite, notice->iconSprs.at(c.look));
        for (ParticleSystem* effect : notice->particleSystems) EXPECT_EQ(effect->startColor, notice->colors.at(c.look));
        EXPECT_FALSE(notice->nameTxt->gameObject().activeSelf());
        s.Frames(30);
        EXPECT_TRUE(notice->nameTxt->gameObject().activeSelf());
        EXPECT_EQ(UserConfig::Instance().LevelShowRemoveAds(), c.level);
        // With the 30 frames before, the popup has had 120 frames, by which time it has closed
        // without a press. The second pass therefore starts from a hidden popup.
        s.Frames(90);
        EXPECT_FALSE(notice->gameObject().activeSelf());
    }
    EXPECT_NE(s.ui->noticeHardMenu.get(), nullptr);
    // One warning for each of the two showings.
    EXPECT_EQ(s.CountSounds("Warning"), 2);
}

} // namespace
