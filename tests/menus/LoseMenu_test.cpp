/*
 * Tests the two screens that end a failed attempt: the lose screen, and the out-of-space popup
 * that comes before it and sells a revival. The tests press their buttons and step frames to see
 * which effects come at once and which wait for an animation or a fade. Giving up in the popup
 * leads on to the lose screen, while paying sends a revive event. Reading events or reports
 * empties them, so bare calls clear what earlier steps left.
 */
#include <gtest/gtest.h>

#include "ScreenScene.h"
#include "menus/LoseMenu.h"
#include "menus/OutOfSpaceMenu.h"

using namespace capy;
using namespace capy::menutest;

namespace {

bool Has(const std::vector<std::string>& events, const std::string& name) {
    return std::find(events.begin(), events.end(), name) != events.end();
}

class LoseMenuTest : public ::testing::Test {
protected:
    LoseMenu* ShowLose(int level) {
        // The level goes in before the screen is shown, since its title and its report are made
        // from the current level on showing.
        UserConfig::Instance().SetCurLevel(level);
        s.ui->ShowLoseMenu();
        return UIManager::As<LoseMenu>(s.ui->loseMenu);
    }
    ScreenScene s;
};

TEST_F(LoseMenuTest, ShowReportsTheAttemptClosesSettingsAndDropsThePanelIn) {
    TestSettings* settings = s.OpenSettings();
    // Clears earlier reports, so that the comparison below finds the failed attempt alone.
    s.Reports();
    LoseMenu* lose = ShowLose(7);
    ASSERT_NE(lose, nullptr);
    EXPECT_EQ(lose->levelTxt->text, "Level 7");
    EXPECT_EQ(s.Reports(), std::vector<nlohmann::json>{ScreenScene::Finished(false, 0, 7)});
    EXPECT_EQ(settings->hides, 1);

    // A closed settings screen is left alone.
    lose->Hide();
    ShowLose(7);
    EXPECT_EQ(settings->hides, 1);

    // The backdrop fades in over 0.25 s; the panel waits for it, then drops in over 0.25 s.
    EXPECT_FLOAT_EQ(lose->bg->color.a, 0);
    // At 60 frames a second, 15 frames are the 0.25 s of the fade. The panel has not moved from
    // 1150 by then and needs another 15 to reach 0.
    s.Frames(15);
    EXPECT_FLOAT_EQ(lose->bg->color.a, 0.85f);
    EXPECT_FLOAT_EQ(lose->boardRect->anchoredPosition.y, 1150);
    s.Frames(15);
    EXPECT_FLOAT_EQ(lose->boardRect->anchoredPosition.y, 0);
}

TEST_F(LoseMenuTest, ReplayLoadsTheSameLevelBehindTheFadeAndBackOnlyCloses) {
    LoseMenu* lose = ShowLose(7);
    ASSERT_NE(lose, nullptr);
    s.Frames(1);
    s.Events();

    ScreenScene::Click(lose->backBtn);
    // Back closes the screen at once, without the fade that replay uses.
    EXPECT_FALSE(lose->gameObject().activeSelf());
    EXPECT_FALSE(s.FadeCovering());
    EXPECT_FALSE(Has(s.Events(), "LoadLevel"));

    ShowLose(7);
    s.Frames(1);
    ScreenScene::Click(lose->replayBtn);
    EXPECT_TRUE(UserConfig::Instance().isRewardLive);
    EXPECT_TRUE(s.FadeCovering());
    // Replay keeps the screen up until the fade covers it, so the change of level is not seen.
    EXPECT_TRUE(lose->gameObject().activeSelf());
    s.FinishFadeIn();
    EXPECT_FALSE(lose->gameObject().activeSelf());
    EXPECT_TRUE(Has(s.Events(), "LoadLevel"));
    EXPECT_TRUE(s.hud->gameObject().activeSelf());
    EXPECT_EQ(UserConfig::Instance().CurLevel(), 7);
}

class OutOfSpaceTest : public ::testing::Test {
protected:
    OutOfSpaceMenu* ShowOutOfSpace() {
        s.ui->ShowOutOfSpaceMenu();
        return UIManager::As<OutOfSpaceMenu>(s.ui->outOfSpaceMenu);
    }
    ScreenScene s;
};

TEST_F(OutOfSpaceTest, KeepPlayingCostsExactly250Coins) {
    struct Case {
        int coins;
        bool pays;
    };
    for (const Case c : {Case{250, true}, Case{249, false}}) {
        SCOPED_TRACE(c.coins);
        UserConfig::Instance().SetCoin(c.coins);
        // Hidden first, so that the next check shows the popup itself bringing the wallet back.
        s.wallet->Hide();
        OutOfSpaceMenu* menu = ShowOutOfSpace();
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(s.wallet->isShowing);
        s.Frames(30);
        EXPECT_FLOAT_EQ(menu->popup->localScale().x, 1);
        s.Events();

        ScreenScene::Click(menu->keepPlayingBtn);
        EXPECT_EQ(UserConfig::Instance().Coin(), c.pays ? 0 : c.coins);
        EXPECT_EQ(Has(s.Events(), "Revive"), c.pays);
        TestNotice* notice = s.Notice();
        // The notice may not exist yet in the paying case, which comes first, so a null pointer
        // counts as not shown.
        EXPECT_EQ(notice != nullptr && notice->gameObject().activeSelf(), !c.pays);
        if (notice) {
            EXPECT_EQ(notice->content, "Not Enough Coin");
            EXPECT_FALSE(notice->checkInternet);
            // Put away again, so that an open notice cannot carry over into another case.
            notice->gameObject().SetActive(false);
        }
        s.Frames(15);
        EXPECT_EQ(menu->gameObject().activeSelf(), !c.pays);
        if (c.pays) {
            EXPECT_TRUE(s.wallet->isShowing); // left for the HUD to hide
        }
    }
}

TEST_F(OutOfSpaceTest, ASecondPressWhileThePopupClosesChargesNothing) {
    UserConfig::Instance().SetCoin(600);
    OutOfSpaceMenu* menu = ShowOutOfSpace();
    ASSERT_NE(menu, nullptr);
    s.Frames(1);
    ScreenScene::Click(menu->keepPlayingBtn);
    ScreenScene::Click(menu->keepPlayingBtn);
    ScreenScene::Click(menu->backBtn);
    // 600 - 250 = 350: one charge for two presses. A second charge would have left 100.
    EXPECT_EQ(UserConfig::Instance().Coin(), 350);
    s.Frames(20);
    // The 20 frames outlast the closing, so a back press that had been taken would have opened the
    // lose screen by now.
    EXPECT_FALSE(s.ui->loseMenu);

    // Shown again, the buttons work again.
    menu = ShowOutOfSpace();
    // The second showing charges again, taking 350 down to 100.
    s.Frames(1);
    ScreenScene::Click(menu->keepPlayingBtn);
    EXPECT_EQ(UserConfig::Instance().Coin(), 100);
}

TEST_F(OutOfSpaceTest, GivingUpOpensTheLoseScreenOnceThePopupHasShrunk) {
    OutOfSpaceMenu* menu = ShowOutOfSpace();
    ASSERT_NE(menu, nullptr);
    s.Frames(30);
    ScreenScene::Click(menu->backBtn);
    menu->Hide(); // a second close leaves the first to finish
    // The backdrop is clear after 6 frames, but the popup shrinks for 15: it is still active after
    // 6 + 8 = 14 and gone one frame later, when the lose screen opens.
    s.Frames(6);
    EXPECT_FLOAT_EQ(menu->bg->color.a, 0);
    s.Frames(8);
    EXPECT_TRUE(menu->gameObject().activeSelf());
    EXPECT_FALSE(s.ui->loseMenu);
    s.Frames(1);
    EXPECT_FALSE(menu->gameObject().activeSelf());
    ASSERT_TRUE(s.ui->loseMenu);
    EXPECT_TRUE(s.ui->loseMenu->gameObject().activeSelf());
}

} // namespace
