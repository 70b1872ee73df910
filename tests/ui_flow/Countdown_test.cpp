/*
 * Steps the engine frame by frame and checks the level timer's ticks, restarts, freezes and
 * expiry, counting 60 frames as one second. Each test starts from a loaded level with the in-game
 * menu shown, calls the HUD directly, advances with Run and reads back the label, flags, events
 * and sounds. Expiry tests first write a small value to the shared LevelTimer instance so that
 * zero comes quickly. EventNames empties the log it reads, so calls whose result is dropped mark
 * where the next check begins.
 */
#include "UiFlowFixture.h"
#include "engine/Image.h"
#include "flow/LevelTimer.h"
#include "menus/UiState.h"

using namespace capy;
using namespace capy::test;

namespace {

class CountdownTest : public UiFlowTest {
public:
    void SetUp() override {
        UiFlowTest::SetUp();
        game->LoadLevel();
        ui->ShowIngameMenu();
        engine.Frame();
        // Drops the events raised by loading the level and showing the menu, so a test sees just
        // its own.
        EventNames();
    }
    std::string Timer() const { return hud->timeTxt->text; }
};

} // namespace

TEST_F(CountdownTest, TheTimerWaitsAtFiveMinutesForTheFirstTouchThenTicksOnExactFrames) {
    Run(120);
    EXPECT_EQ(Timer(), "05:00");
    EXPECT_FALSE(hud->isCountDown);

    hud->CountDown(true);
    EXPECT_TRUE(hud->isCountDown);
    // Frame 59 must still show the full time and frame 60 the first tick, so a countdown one frame
    // early or late fails.
    Run(59);
    EXPECT_EQ(Timer(), "05:00");
    Run(1);
    EXPECT_EQ(Timer(), "04:59");
    EXPECT_EQ(hud->time, 299);
    Run(60);
    EXPECT_EQ(Timer(), "04:58");
    EXPECT_EQ(hud->timeCount, 2);
}

TEST_F(CountdownTest, TheFirstStartPulsesTheTimerOnceAndARestartDoesNotCountTwice) {
    Transform& label = hud->timeTxt->transform();
    hud->CountDown(true);
    Run(12);
    EXPECT_NEAR(label.localScale().x, 1.2f, 1e-4);
    EXPECT_FLOAT_EQ(label.localScale().z, 1);
    Run(12);
    EXPECT_NEAR(label.localScale().x, 1, 1e-4);

    // 12 + 12 + 30 = 54 frames have now passed, six short of a tick. Had the first countdown
    // survived the restart, the label would change within the next 59 frames.
    Run(30);
    hud->CountDown(false); // replaces the running countdown; its second starts again
    EXPECT_NEAR(label.localScale().x, 1, 1e-4);
    Run(59);
    EXPECT_EQ(Timer(), "05:00");
    Run(1);
    EXPECT_EQ(Timer(), "04:59");
}

TEST_F(CountdownTest, AtZeroTheOpenScreensCloseAndTheLevelIsLostOneSecondLater) {
    ui->ShowSettingMenu();
    ui->ShowBuyItemMenu(eBooster::Freeze);
    ui->ShowItemUsingMenu(eBooster::Shuffle);
    hud->ActiveUI(false);
    // Two seconds give one ordinary tick at frame 60, with control still held, before zero at
    // frame 120.
    LevelTimer::Instance()->time = 2;
    hud->CountDown(true);
    Run(60);
    EXPECT_EQ(Timer(), "00:01");
    EXPECT_TRUE(game->canControl);

    Run(60);
    EXPECT_EQ(Timer(), "00:00");
    // Pointers to members let one loop check all three screens; a hide count of 1 also catches a
    // screen closed twice.
    for (Handle<UIMenu> UIManager::*screen :
         {&UIManager::settingMenu, &UIManager::buyItemMenu, &UIManager::itemUsingMenu}) {
        EXPECT_FALSE((ui->*screen)->gameObject().activeSelf());
        EXPECT_EQ(UIManager::As<ProbeScreen>(ui->*screen)->hides, 1);
    }
    EXPECT_TRUE(hud->content->activeSelf());
    EXPECT_FALSE(game->canControl);
    EXPECT_EQ(EventNames(), std::vector<std::string>{"EndGame"});
    EXPECT_FALSE(hud->canControlUI);

    Run(59);
    EXPECT_EQ(Count(sounds, "Lose"), 0);
    Run(1);
    EXPECT_EQ(Count(sounds, "Lose"), 1);
}

TEST_F(CountdownTest, TheTimerRunningOutAfterTheLevelEndedChangesNothing) {
    game->EndGame(true, 1.0f);
    // Discards what EndGame itself logged, so the later empty check covers the timeout alone.
    EventNames();
    LevelTimer::Instance()->time = 1;
    hud->CountDown(true);
    Run(60);
    EXPECT_EQ(Timer(), "00:00");
    EXPECT_TRUE(EventNames().empty());
    Run(60);
    EXPECT_EQ(Count(sounds, "Lose"), 0);
}

TEST_F(CountdownTest, FreezeHoldsTheTimerForEighteenSecondsAndResumesFromTheSameValue) {
    SetLevel(5);
    UserConfig::Instance().SetAmountFreeze(2);
    ui->ShowIngameMenu();
    hud->tutorialUI->ShowHandTutorial("TutorialTap", "", {0, 0}, {94.2f, -135.2f}, {0, 105}, {-240, -700});
    hud->CountDown(true);
    // 600 frames are ten ticks: 300 - 10 = 290 seconds, shown as 04:50.
    Run(600);
    ASSERT_EQ(Timer(), "04:50");
    EventNames();

    hud->PressedItemFreezeBtn();
    EXPECT_EQ(UserConfig::Instance().AmountFreeze(), 1);
    EXPECT_EQ(HudState()["boosters"]["Freeze"]["amountTxt"], "1");
    EXPECT_TRUE(hud->isFreeze);
    EXPECT_FALSE(hud->isCountDown);
    EXPECT_TRUE(hud->freezeImg->gameObject().activeSelf());
    EXPECT_EQ(Count(sounds, "Freeze"), 1);
    EXPECT_FALSE(hud->tutorialUI->gameObject().activeSelf());
    Run(30);
    EXPECT_FLOAT_EQ(hud->freezeImg->color.a, 1);
    // 30 frames are half a second of the 18, so the fill is 1 - 0.5 / 18, about 0.972.
    EXPECT_NEAR(hud->countDownFreeze->fillAmount, 1 - 0.5f / 18, 1e-4);

    // The freeze lasts 18 * 60 = 1080 frames. 30 have run, and 1049 more stop at frame 1079, the
    // last frozen one.
    Run(18 * 60 - 31);
    EXPECT_EQ(Timer(), "04:50");
    EXPECT_TRUE(hud->isFreeze);
    Run(1);
    EXPECT_FALSE(hud->isFreeze);
    EXPECT_TRUE(hud->isCountDown);
    EXPECT_FALSE(hud->freezeImg->gameObject().activeSelf());
    EXPECT_EQ(EventNames(), std::vector<std::string>{"StartPlayGame"});
    // The countdown resumes with a whole second, so the next tick needs 60 frames after the thaw.
    Run(59);
    EXPECT_EQ(Timer(), "04:50");
    Run(1);
    EXPECT_EQ(Timer(), "04:49");
}

TEST_F(CountdownTest, ASecondFreezeRestartsTheEighteenSecondsFromFull) {
    SetLevel(6);
    UserConfig::Instance().SetAmountFreeze(2);
    hud->CountDown(true);
    hud->PressedItemFreezeBtn();
    Run(600);
    hud->PressedItemFreezeBtn();
    EXPECT_FLOAT_EQ(hud->countDownFreeze->fillAmount, 1);
    // The first freeze had 1080 - 600 = 480 frames left, so still being frozen after 1079 shows
    // that the second press replaced it.
    Run(18 * 60 - 1);
    EXPECT_TRUE(hud->isFreeze);
    Run(1);
    EXPECT_FALSE(hud->isFreeze);
    EXPECT_EQ(UserConfig::Instance().AmountFreeze(), 0);
}

TEST_F(CountdownTest, ANewAttemptStartsAtFiveMinutesWithNoCountdownOrFreezeLeftOver) {
    SetLevel(5);
    UserConfig::Instance().SetAmountFreeze(1);
    hud->CountDown(true);
    Run(300);
    hud->PressedItemFreezeBtn();
    Run(60);

    ui->ShowIngameMenu();
    EXPECT_EQ(Timer(), "05:00");
    EXPECT_FALSE(hud->isCountDown);
    EXPECT_FALSE(hud->isFreeze);
    EXPECT_FALSE(hud->freezeImg->gameObject().activeSelf());
    EventNames();
    // The abandoned freeze had 1020 frames left; 1200 go past its end by three seconds, enough for
    // a wrongly restarted timer to show ticks.
    Run(20 * 60);
    EXPECT_EQ(Timer(), "05:00"); // the old Freeze never restarts the timer on its own
    EXPECT_TRUE(EventNames().empty());
}

TEST_F(CountdownTest, AddedTimeGivesControlBackAndWaitsForANewFirstTouch) {
    LevelTimer::Instance()->time = 1;
    hud->CountDown(true);
    Run(60);
    ASSERT_FALSE(game->canControl);
    EventNames();
    // Called on the very frame of expiry, before the one-second delay to the loss has run: 0 + 30
    // gives 00:30.
    hud->AddMoreTime(30);
    EXPECT_EQ(Timer(), "00:30");
    EXPECT_TRUE(hud->canControlUI);
    EXPECT_TRUE(game->canControl);
    EXPECT_EQ(EventNames(), std::vector<std::string>{"AddMoreTime"});
}
