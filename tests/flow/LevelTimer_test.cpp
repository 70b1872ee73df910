/*
 * Steps LevelTimer through simulated frames, sixty to a second, and checks the remaining time, the
 * flags, the events and the sounds. The fixture builds a GameManager beside the timer because
 * running out of time takes control away from the player there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowFixture.h"
#include "flow/GameManager.h"
#include "flow/LevelTimer.h"

namespace capy {
namespace {

/// The timer with no HUD at all: the rules hold without a screen to show them.
class LevelTimerTest : public FlowFixture, public ::testing::Test {
protected:
    LevelTimerTest() {
        game = engine.CreateGameObject("GameManager")->AddComponent<GameManager>();
        game->canControl = true;
        timer = engine.CreateGameObject("Board")->AddComponent<LevelTimer>();
        Frames(1);
        // Drops whatever start-up raised, so later comparisons list just what the test itself
        // caused.
        Events();
    }

    GameManager* game = nullptr;
    LevelTimer* timer = nullptr;
};

TEST_F(LevelTimerTest, TheCountdownTicksFromTheFirstTouchAndLosesTheLevelAtZero) {
    timer->ResetAttempt();
    Frames(120);
    EXPECT_EQ(timer->time, LevelTimer::TIME_LEVEL) << "nothing ticks before the first touch";

    // Shortens the attempt so that 120 frames reach zero: 2 becomes 1 after 60 frames and 0 after
    // 60 more.
    timer->time = 2;
    timer->StartOnFirstTouch();
    EXPECT_TRUE(timer->isCountDown);
    Frames(60);
    EXPECT_EQ(timer->time, 1);
    EXPECT_TRUE(game->canControl);
    Frames(60);
    EXPECT_EQ(timer->time, 0);
    EXPECT_FALSE(game->canControl);
    EXPECT_EQ(Events(), std::vector<std::string>{"EndGame"});
    // A further second at zero must not lose the level again, which would add a second sound.
    Frames(60);
    EXPECT_EQ(sounds, std::vector<std::string>{"Lose"});
}

TEST_F(LevelTimerTest, FreezeSpendsOneHoldsTheCountdownEighteenSecondsAndTheFirstTouchWaitsForIt) {
    UserConfig::Instance().SetAmountFreeze(2);
    timer->ResetAttempt();
    timer->StartOnFirstTouch();
    // 600 frames are ten seconds, so 290 left means the attempt began at 300.
    Frames(600);
    ASSERT_EQ(timer->time, 290);

    timer->UseFreeze();
    EXPECT_EQ(UserConfig::Instance().AmountFreeze(), 1);
    EXPECT_TRUE(timer->isFreeze);
    EXPECT_FALSE(timer->isCountDown);
    timer->StartOnFirstTouch(); // a first touch during the Freeze
    EXPECT_FALSE(timer->isCountDown);
    // Stops one frame short of the eighteen seconds, at 1079 of 1080, so the next single frame
    // pins the exact end of the Freeze.
    Frames(18 * 60 - 1);
    EXPECT_EQ(timer->time, 290);
    EXPECT_TRUE(timer->isFreeze);
    Frames(1);
    EXPECT_FALSE(timer->isFreeze);
    EXPECT_TRUE(timer->isCountDown);
    // One start event in total, although StartOnFirstTouch ran twice and the countdown also
    // resumed after the Freeze.
    EXPECT_EQ(Events(), std::vector<std::string>{"StartPlayGame"});
    Frames(60);
    EXPECT_EQ(timer->time, 289);

    timer->Stop();
    Frames(120);
    EXPECT_EQ(timer->time, 289) << "stopped with the attempt";
}

} // namespace
} // namespace capy
