// The notice popup and its no-connection blocker, the reward popup and the floating warning,
// each from its shipped template.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "engine/Image.h"
#include "engine/ObjectPool.h"
#include "engine/Text.h"
#include "menus/AwardItemUi.h"
#include "menus/EconomyMenu.h"
#include "menus/NoticePanel.h"
#include "menus/RewardMenu.h"
#include "menus/WarningMenu.h"
#include "platform/Network.h"

using namespace capy;
using namespace capy::menutest;

namespace {

// Call this after the scene is built, because MenuFixture's constructor resets the platform
// services. A failed assertion here leaves only this helper, and the calling test carries on.
void SetOnline(bool on) {
    auto* network = dynamic_cast<LocalNetwork*>(&Platform::Network());
    ASSERT_NE(network, nullptr);
    network->SetReachability(on ? eNetworkReachability::ViaLocalArea : eNetworkReachability::NotReachable);
}

// Loads the notice template under the canvas. `notice` stays null when the template or its
// component is not found, and the helpers below dereference it unchecked.
struct NoticeScene : MenuFixture {
    NoticePanel* notice = nullptr;
    NoticeScene() {
        GameObject* made = Load("UI/NoticeMenu");
        notice = made ? made->GetComponent<NoticePanel>() : nullptr;
    }
    // The text and the flag are set before Show. The 0.6 s run lets the entrance finish, so tests
    // start from a settled popup with its backdrop at 0.85.
    void Open(const std::string& text, bool checkInternet) {
        notice->content = text;
        notice->checkInternet = checkInternet;
        notice->Show();
        Advance(0.6);
    }
    bool Shown() const { return notice->gameObject().activeSelf(); }
    // Asks about the whole parent chain, so the effect also counts as off when an object above it
    // is inactive.
    bool Effect() const { return notice->vfxNoInternet->activeInHierarchy(); }
};

TEST(NoticePanelTest, APlainNoticeShowsItsTextWithoutTheNoConnectionGroupAndClosesAfterItsShrink) {
    NoticeScene f;
    ASSERT_NE(f.notice, nullptr);
    f.Open("Not enough coin", false);
    EXPECT_EQ(f.notice->contentTxt->text, "Not enough coin");
    EXPECT_FALSE(f.notice->noInternetObj->activeSelf());
    EXPECT_NEAR(f.notice->bg->color.a, 0.85f, 1e-3);
    f.notice->Hide();
    // The two steps bracket the end of the shrink: the panel must still be on 0.2 s after Hide and
    // be off by 0.3 s.
    f.Advance(0.2);
    EXPECT_TRUE(f.Shown()); // still shrinking
    f.Advance(0.1);
    EXPECT_FALSE(f.Shown());
    EXPECT_FALSE(f.Effect());
}

TEST(NoticePanelTest, TheBlockerClosesAtOnceOnlineAndOfflineWaitsForTheNextCheckThatFindsTheConnection) {
    {
        // The inner block destroys this scene before the next is built. Both share the platform,
        // the profile and the sound hook, and a fixture's destructor clears that hook.
        NoticeScene f;
        f.Open("No internet connection", true);
        EXPECT_TRUE(f.notice->noInternetObj->activeSelf());
        f.notice->Hide(); // online: the first check is made at once
        EXPECT_FALSE(f.Shown());
        f.Advance(0.5);
        EXPECT_FALSE(f.Effect());
    }
    NoticeScene f;
    SetOnline(false);
    f.Open("No internet connection", true);
    f.notice->Hide();
    f.Advance(0.3);
    EXPECT_TRUE(f.Shown());
    EXPECT_TRUE(f.Effect());
    EXPECT_NEAR(f.notice->bg->color.a, 0.85f, 1e-3); // the backdrop stays dark
    // The popup has shrunk to nothing while its panel object stays active, so the wait goes on
    // behind the dark backdrop.
    EXPECT_NEAR(f.notice->popup->localScale().x, 0, 1e-3);
    f.Advance(3);
    EXPECT_TRUE(f.Shown());
    // Checks fall one second apart from the press: back online 0.3 s after one, the next finds it.
    SetOnline(true);
    // The connection returns 3.3 s after the press, just past the check at 3 s. At 3.8 s no
    // further check has run; at 4.1 s the one at 4 s has closed the panel.
    f.Advance(0.5);
    EXPECT_TRUE(f.Shown());
    f.Advance(0.3);
    EXPECT_FALSE(f.Shown());
}

TEST(NoticePanelTest, APlainNoticeAfterAWaitingBlockerIsNotClosedByItsCheckNorShowsItsEffect) {
    NoticeScene f;
    SetOnline(false);
    f.Open("No internet connection", true);
    f.notice->Hide();
    f.Advance(0.5);
    // Reopened 0.5 s after the press, before the blocker's next check at 1 s, so a wait is still
    // pending when the plain notice takes over the same panel.
    f.Open("Not enough coin", false);
    SetOnline(true);
    // Covers 1.1 s to 3.1 s after the press. A surviving wait would check at 2 s and 3 s, find the
    // connection and close the notice.
    f.Advance(2);
    EXPECT_TRUE(f.Shown());
    EXPECT_FALSE(f.Effect());
    EXPECT_EQ(f.notice->contentTxt->text, "Not enough coin");
}

// The game manager and both menus exist before StartScene, whose two frames run their starts and
// which then takes sound recording back from the game's sound player.
struct RewardScene : MenuFixture {
    EconomyMenu* wallet = nullptr;
    RewardMenu* reward = nullptr;
    RewardScene() {
        AddGameManager(NormalLevels(40));
        GameObject* walletObj = Load("UI/EconomyMenu");
        wallet = walletObj ? walletObj->GetComponent<EconomyMenu>() : nullptr;
        GameObject* made = Load("UI/RewardMenu");
        reward = made ? made->GetComponent<RewardMenu>() : nullptr;
        StartScene();
    }
    // One string per row in display order, amount then sprite, so a single comparison covers
    // count, order and content.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (const auto& row : reward->awardItemUis) rows.push_back(row->amountTxt->text + " " + row->icon->sprite);
        return rows;
    }
};

TEST(RewardMenuTest, CoinsAndTicketsShowARowEachAndClosingRefreshesTheWalletOnceAndRecyclesTheRows) {
    RewardScene f;
    ASSERT_TRUE(f.reward && f.wallet);
    UserConfig::Instance().SetCoin(140); // the giver adds the reward first
    // The label is left at the old 40 while the profile holds 140. Reading 140 after closing shows
    // a refresh from the stored coins; adding the reward again would give 240.
    f.wallet->SetCoinTxt(40);
    f.reward->rewardData = RewardData("REWARD", {{eSystemItemType::Coin, 100}, {eSystemItemType::Ticket, 2}});
    f.reward->Show();
    f.Advance(0.6);
    EXPECT_EQ(f.reward->titleTxt->text, "REWARD");
    EXPECT_EQ(f.Rows(), (std::vector<std::string>{"x100 Icons/SystemItem/Coin", "x2 Icons/SystemItem/Ticket"}));
    EXPECT_TRUE(f.reward->hasCoin);
    EXPECT_TRUE(f.reward->hasTicket);
    // Hide empties awardItemUis, so the row objects are remembered here to check later that they
    // were switched off and reused.
    std::vector<GameObject*> rows;
    for (const auto& row : f.reward->awardItemUis) rows.push_back(&row->gameObject());

    f.reward->Hide();
    f.reward->Hide(); // a second press while it shrinks pays out nothing more
    EXPECT_EQ(f.wallet->coinText->text, "140");
    EXPECT_EQ(f.CountSounds("Coin"), 1);
    f.Advance(0.3);
    EXPECT_FALSE(f.reward->gameObject().activeSelf());
    EXPECT_TRUE(f.reward->awardItemUis.empty());
    for (GameObject* row : rows) EXPECT_FALSE(row->activeSelf());

    // Shown again, the rows come back from the pool.
    f.reward->rewardData = RewardData("REWARD", {{eSystemItemType::Ticket, 5}});
    f.reward->Show();
    ASSERT_EQ(f.reward->awardItemUis.size(), 1u);
    // Either of the two recycled rows will do; the test does not fix the order in which the pool
    // hands them out.
    EXPECT_TRUE(f.reward->awardItemUis[0].get() == rows[0]->GetComponent<AwardItemUi>() ||
                f.reward->awardItemUis[0].get() == rows[1]->GetComponent<AwardItemUi>());
}

TEST(RewardMenuTest, TicketsOnlyLeaveTheWalletAloneAndPlayNothing) {
    RewardScene f;
    f.wallet->SetCoinTxt(40);
    // Stored coins and label differ on purpose: a refresh on closing would turn the 40 into 999.
    UserConfig::Instance().SetCoin(999);
    f.reward->rewardData = RewardData("REWARD", {{eSystemItemType::Ticket, 2}});
    f.reward->Show();
    f.Advance(0.6);
    f.reward->Hide();
    f.Advance(0.3);
    EXPECT_EQ(f.wallet->coinText->text, "40");
    EXPECT_EQ(f.CountSounds("Coin"), 0);
    EXPECT_FALSE(f.reward->gameObject().activeSelf());
}

TEST(AwardItemUiTest, EveryItemTypeHasItsPicture) {
    RewardScene f;
    GameObject* row = f.Load("UI/AwardItemUi");
    ASSERT_NE(row, nullptr);
    AwardItemUi* ui = row->GetComponent<AwardItemUi>();
    for (eSystemItemType type : {eSystemItemType::Coin, eSystemItemType::Ticket, eSystemItemType::ScrewDrive,
                                 eSystemItemType::Bomb, eSystemItemType::Hint, eSystemItemType::Undo}) {
        // The same row is initialised again for each type, so a picture left over from the
        // previous type would fail. The sprite's file name must equal the enum name.
        ui->Init(type, 3);
        EXPECT_EQ(ui->icon->sprite, "Icons/SystemItem/" + EnumName(type));
        EXPECT_EQ(ui->amountTxt->text, "x3");
    }
}

TEST(WarningMenuTest, ASecondWarningRestartsThePopAndDriftButTheFirstFadeStillSwitchesTheLabelOff) {
    MenuFixture f;
    GameObject* made = f.Load("UI/WarningMenu");
    ASSERT_NE(made, nullptr);
    // The warning switches its own object off during the first frame, and the tests reach it
    // through Instance() from then on.
    f.Frames(1);
    WarningMenu* warning = WarningMenu::Instance();
    EXPECT_FALSE(made->activeSelf());

    warning->Show({0, 100}, "first");
    f.Advance(0.5);
    EXPECT_NEAR(warning->warningRect->transform().localScale().x, 1, 1e-3);
    warning->Show({0, -300}, "second");
    EXPECT_EQ(warning->warningTxt->text, "second");
    EXPECT_NEAR(warning->warningRect->anchoredPosition.y, -300, 1e-3);
    // Back to 0 from the full size reached above, which shows that the pop starts over instead of
    // carrying on.
    EXPECT_NEAR(warning->warningRect->transform().localScale().x, 0, 1e-3);
    f.Advance(1.0); // 1.5 s after the first: the pop redone, drifting from the new place
    EXPECT_TRUE(made->activeSelf());
    EXPECT_NEAR(warning->warningRect->transform().localScale().x, 1, 1e-3);
    EXPECT_GT(warning->warningRect->anchoredPosition.y, -300);
    // The drift may rise at most 200 units from -300. A drift still tied to the first warning's
    // place at 100 would land far above this bound.
    EXPECT_LE(warning->warningRect->anchoredPosition.y, -100);
    // Now 1.75 s after the first warning but only 1.25 s after the second, so only the first fade
    // can have ended.
    f.Advance(0.25); // the first fade ends 1.7 s after the first warning
    EXPECT_FALSE(made->activeSelf());
}

} // namespace
