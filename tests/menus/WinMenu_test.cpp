#include <gtest/gtest.h>

#include "ScreenScene.h"
#include "menus/WinMenu.h"

using namespace capy;
using namespace capy::menutest;

namespace {

// Levels 5 and 9 introduce elements; level 12 is hard and pays 25.
std::vector<LevelInfo> Table() {
    std::vector<LevelInfo> levels = NormalLevels(40);
    levels[4].eTypeElement = eTypeElement::KeyAndLock;
    levels[8].eTypeElement = eTypeElement::Stone;
    levels[11] = LevelInfo(eTypeLevel::Hard, 25, eTypeElement::None);
    return levels;
}

class WinMenuTest : public ::testing::Test {
protected:
    /// Wins `level` after `elapsed` seconds of play.
    WinMenu* Win(int level, double elapsed = 30) {
        UserConfig::Instance().SetCurLevel(level);
        s.game->startTime = static_cast<float>(s.Now() - elapsed);
        s.ui->ShowWinMenu();
        return UIManager::As<WinMenu>(s.ui->winMenu);
    }
    UserConfig& user() { return UserConfig::Instance(); }

    ScreenScene s{Table()};
};

TEST_F(WinMenuTest, TheTimeTakenReadsInWholeMinutesAndSeconds) {
    const std::pair<int, const char*> cases[] = {
        {0, "It took 0 minute and 0 second"},    {61, "It took 1 minute and 1 second"},
        {65, "It took 1 minute and 5 seconds"},  {119, "It took 1 minute and 59 seconds"},
        {120, "It took 2 minutes and 0 second"}, {3601, "It took 60 minutes and 1 second"},
    };
    s.Advance(70); // enough game time behind us for every elapsed case
    for (const auto& [elapsed, want] : cases) {
        WinMenu* win = Win(3, elapsed);
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(win->descriptionTxt->text, want) << elapsed;
        const auto reports = s.Reports();
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.back(), ScreenScene::Finished(true, elapsed, 3));
    }
}

TEST_F(WinMenuTest, ShowStoresTheRewardWithTheWinAndTheWalletShowsItArriving) {
    user().SetCoin(100);
    s.wallet->SetCoinTxt(100);
    const int spent = user().TotalSpend();
    user().SetAmountWinStreak(4);
    const int wins = user().WinLevel();
    WinMenu* win = Win(12);
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->gameObject().activeSelf());
    EXPECT_FALSE(s.hud->gameObject().activeSelf());
    EXPECT_TRUE(s.wallet->isShowing);

    // The label shows the level just won while the profile already holds the next one.
    EXPECT_EQ(win->levelTxt->text, "Level 12");
    EXPECT_EQ(win->coinTxt->text, "+25");
    EXPECT_EQ(win->coinBonus, 25);
    EXPECT_EQ(user().CurLevel(), 13);
    EXPECT_EQ(user().WinLevel(), wins + 1);
    EXPECT_EQ(user().AmountWinStreak(), 5);
    EXPECT_EQ(user().Coin(), 125);
    EXPECT_EQ(user().TotalSpend(), spent + 25);

    // Entrance: the panel drops from 1150 and the button pops, both in 0.25 s.
    EXPECT_FLOAT_EQ(win->contentRect->anchoredPosition.y, 1150);
    EXPECT_FLOAT_EQ(win->nextBtn->localScale().x, 0);
    EXPECT_FLOAT_EQ(win->bg->color.a, 0);
    s.Frames(15);
    EXPECT_FLOAT_EQ(win->contentRect->anchoredPosition.y, 0);
    EXPECT_FLOAT_EQ(win->nextBtn->localScale().x, 1);
    EXPECT_FLOAT_EQ(win->bg->color.a, 0.85f);

    // The coins fly once the backdrop is in; the count starts when the first lands, 0.6 s later,
    // and runs up to the stored coins without adding them again.
    s.Frames(36);
    EXPECT_EQ(s.wallet->coinText->text, "100");
    s.Frames(2);
    EXPECT_EQ(s.wallet->coinText->text, "102");
    s.Advance(1);
    EXPECT_EQ(s.wallet->coinText->text, "125");
    EXPECT_EQ(user().Coin(), 125);
    EXPECT_EQ(user().TotalSpend(), spent + 25);
    EXPECT_EQ(s.CountSounds("Coin"), 10);

    // Another win: the streak stays at 5.
    Win(13);
    EXPECT_EQ(user().AmountWinStreak(), 5);
}

TEST_F(WinMenuTest, TheProgressBarRunsTowardsTheNextElementAndRebuildsItsIconOnlyForANewStretch) {
    struct Step {
        int level;
        const char* before;
        float fillBefore, fillAfter;
        const char* after;
        const char* icon;
    };
    const Step steps[] = {
        {3, "2/4", 0.5f, 0.75f, "3/4", "KeyAndLock"},
        {4, "3/4", 0.75f, 1.0f, "4/4", "KeyAndLock"},
        {5, "0/4", 0.0f, 0.25f, "1/4", "Stone"}, // the level that brought the element starts anew
    };
    GameObject* firstIcon = nullptr;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.level);
        WinMenu* win = Win(step.level);
        ASSERT_NE(win, nullptr);
        EXPECT_TRUE(win->elementObj->activeSelf());
        EXPECT_EQ(win->progressElementTxt->text, step.before);
        EXPECT_FLOAT_EQ(win->progressElementImg->fillAmount, step.fillBefore);
        ASSERT_EQ(win->elementParent->childCount(), 1);
        GameObject& icon = win->elementParent->GetChild(0)->gameObject();
        EXPECT_EQ(icon.name, step.icon);
        if (!firstIcon) firstIcon = &icon;
        // The same icon object stays until the stretch starts anew.
        EXPECT_EQ(&icon == firstIcon, std::string(step.icon) == "KeyAndLock");

        s.Frames(29);
        EXPECT_EQ(win->progressElementTxt->text, step.before);
        s.Frames(1);
        EXPECT_FLOAT_EQ(win->progressElementImg->fillAmount, step.fillAfter);
        EXPECT_EQ(win->progressElementTxt->text, step.after);
    }

    // From level 39 on there is no next element to show.
    WinMenu* win = Win(39);
    EXPECT_FALSE(win->elementObj->activeSelf());
}

TEST_F(WinMenuTest, WinningFromLevel39OnForgetsTheStoredRandomLevel) {
    const std::pair<int, int> cases[] = {{38, 17}, {39, -1}, {52, -1}};
    for (const auto& [won, nextLevel] : cases) {
        user().SetNextLevel(17);
        Win(won);
        EXPECT_EQ(user().CurLevel(), won + 1);
        EXPECT_EQ(user().NextLevel(), nextLevel) << "won " << won;
    }
}

TEST_F(WinMenuTest, TheNextButtonLoadsTheNextLevelBehindTheFade) {
    WinMenu* win = Win(3);
    ASSERT_NE(win, nullptr);
    s.Frames(1);
    s.Events();

    win->canContinue = false;
    ScreenScene::Click(win->nextBtn);
    EXPECT_FALSE(s.FadeCovering());

    win->canContinue = true;
    ScreenScene::Click(win->nextBtn);
    EXPECT_TRUE(s.FadeCovering());
    EXPECT_TRUE(win->gameObject().activeSelf());
    EXPECT_TRUE(s.Events().empty());

    s.FinishFadeIn();
    EXPECT_FALSE(win->gameObject().activeSelf());
    const std::vector<std::string> events = s.Events();
    EXPECT_NE(std::find(events.begin(), events.end(), "LoadLevel"), events.end());
    EXPECT_TRUE(s.hud->gameObject().activeSelf());
    EXPECT_EQ(user().CurLevel(), 4);
}

} // namespace
