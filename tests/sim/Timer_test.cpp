/*
 * Checks the level countdown to the exact frame: when it starts, what happens when it reaches
 * zero, and how a late win or the freeze booster changes that. The tests rely on the simulation
 * running 60 frames a second and only when a command tells it to, so 300 s are 18000 frames
 * counted from the first press. A script advances to just before and just after a deadline, and
 * the state answers on both sides are compared. An answer's log covers only the time since the
 * previous state.
 */
#include <gtest/gtest.h>

#include "SimGame.h"

using namespace sim;

namespace {

std::string Repeat(const std::string& lines, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += lines;
    return s;
}

// contains() has to come first: operator[] on a const json with an absent key is undefined. A
// screen that is not listed counts as not shown.
bool ScreenShown(const json& state, const char* screen) {
    return state["screens"].contains(screen) && state["screens"][screen]["active"] == true;
}

TEST(SimTimerTest, TheTimerStandsAtFiveMinutesUntilTheFirstTouchAndTheLossFollowsZeroBySecond) {
    Game game;
    // With the press at frame P, the tap ends at P + 1. Adding 299 * 60 + 58 gives P + 17999, the
    // last frame showing 00:01, and one more gives P + 18000. The 59 + 1 frames after that bracket
    // the lose screen in the same way.
    SimRun r = game.Run(OpenAt(1) + "advance 3\nstate\ntap 0\nstate\nadvance 299\nframes 58\nstate\nframes 1\nstate\n"
                                    "frames 59\nstate\nframes 1\nstate\n");
    ASSERT_EQ(r.status, 0) << r.raw;
    const auto s = States(r);
    ASSERT_EQ(s.size(), 6u);
    EXPECT_EQ(s[0]["hud"]["timeTxt"], "05:00");
    EXPECT_EQ(s[0]["hud"]["isCountDown"], false);
    EXPECT_EQ(s[0]["controller"]["isPlayingGame"], false);
    // The tap's press started the countdown; its release is one frame later.
    EXPECT_EQ(s[1]["hud"]["isCountDown"], true);
    EXPECT_EQ(s[1]["controller"]["isPlayingGame"], true);
    EXPECT_EQ(s[2]["hud"]["timeTxt"], "00:01");
    EXPECT_EQ(s[2]["game"]["canControl"], true);
    // 300 s after the press: 00:00, the level ends, the lose screen waits one second.
    EXPECT_EQ(s[3]["hud"]["timeTxt"], "00:00");
    EXPECT_EQ(s[3]["game"]["canControl"], false);
    EXPECT_TRUE(Has(s[3]["log"]["events"], "EndGame"));
    EXPECT_FALSE(Has(s[3]["log"]["sounds"], "Lose"));
    EXPECT_FALSE(Has(s[4]["log"]["sounds"], "Lose"));
    EXPECT_FALSE(ScreenShown(s[4], "LoseMenu"));
    EXPECT_TRUE(Has(s[5]["log"]["sounds"], "Lose"));
    EXPECT_TRUE(ScreenShown(s[5], "LoseMenu"));
}

TEST(SimTimerTest, AWinInTheSecondBeforeTheLoseScreenStaysAWin) {
    // Two capybaras with clear runs: the first tap starts the timer, the second wins just
    // before the timer reaches zero, so zero falls into the second between the win and its screen.
    Game game;
    game.resources.WriteJson("Levels/2.json",
                             Level(5, 5, true, {{"Character2", 0, 1, 0, 0}, {"Character2", 4, 1, 4, 0}}));

    // A first run measures how long a capybara takes from press to escape, with one state per
    // frame so that the escape is known to the frame.
    SimRun measure = game.Run(OpenAt(2) + "state\ntap 1\n" + Repeat("frames 1\nstate\n", 150));
    ASSERT_EQ(measure.status, 0) << measure.raw;
    const auto m = States(measure);
    const long long opened = m.at(0)["frame"];
    // Stays -1 if nothing escapes within the 150 frames, which the assertion after the loop
    // catches.
    long long escaped = -1;
    for (const json& s : m)
        if (s["board"]["escaped"] == 1) {
            escaped = s["frame"];
            break;
        }
    ASSERT_GT(escaped, 0);
    const long long runFrames = escaped - (opened + 1);

    // First press at opened + 1: zero comes 18000 frames later. The win lands 30 frames earlier.
    const long long zero = opened + 1 + 18000;
    const long long secondPress = zero - 30 - runFrames;
    // The first tap ends at opened + 2, and the second tap's press takes a frame of its own. With
    // opened = 0 and a run of 40 frames, zero is 18001, the press 17931 and the wait 17928: 2 +
    // 17928 + 1 = 17931.
    const long long wait = secondPress - (opened + 2) - 1;
    SimRun r =
        game.Run(OpenAt(2) + "state\ntap 0\nframes " + std::to_string(wait) + "\ntap 1\nstate\nadvance 3\nstate\n");
    ASSERT_EQ(r.status, 0) << r.raw;
    const auto s = States(r);
    // The frame arithmetic holds only if this run opens the level at the same frame as the
    // measuring run.
    ASSERT_EQ(s.at(0)["frame"], opened);
    const json& last = s.at(2);
    EXPECT_EQ(last["board"]["escaped"], 2);
    EXPECT_EQ(last["hud"]["timeTxt"], "00:00"); // the timer did run out meanwhile
    EXPECT_TRUE(Has(last["log"]["sounds"], "Win"));
    EXPECT_FALSE(Has(last["log"]["sounds"], "Lose"));
    EXPECT_TRUE(ScreenShown(last, "WinMenu"));
    EXPECT_FALSE(ScreenShown(last, "LoseMenu"));
    // Counts the endings since the second tap: the timer reaching zero after the win must not end
    // the game again.
    int endings = 0;
    for (const json& e : last["log"]["events"]) endings += e["name"] == "EndGame";
    EXPECT_EQ(endings, 1);
}

TEST(SimTimerTest, FreezeHoldsTheCountdownForEighteenSecondsAndItResumesFromTheSameValue) {
    Game game;
    game.resources.WriteJson("Levels/5.json", Level(5, 5, true, {{"Character2", 0, 1, 0, 0}}));
    // The press lands on the empty centre column, so it starts the countdown without moving the
    // only capybara. The waits of 17.9 s and 0.2 s put one answer on each side of the 18 s limit.
    SimRun r = game.Run("kv set Introduce_Freeze int 1\n" + OpenAt(5) +
                        "pressw 0 0\nreleasew 0 0\nadvance 3\nstate\nclick IngameMenu.PressedItemFreezeBtn\n"
                        "state\nadvance 17.9\nstate\nadvance 0.2\nstate\nadvance 1\nstate\n");
    ASSERT_EQ(r.status, 0) << r.raw;
    const auto s = States(r);
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(s[0]["hud"]["time"], 297);
    EXPECT_EQ(s[1]["hud"]["isFreeze"], true);
    EXPECT_EQ(s[1]["profile"]["amountBooster1"], 1);
    EXPECT_TRUE(Has(s[1]["log"]["sounds"], "Freeze"));
    EXPECT_EQ(s[2]["hud"]["time"], 297);
    EXPECT_EQ(s[2]["hud"]["isFreeze"], true);
    EXPECT_EQ(s[3]["hud"]["isFreeze"], false);
    // A countdown that had run on behind the freeze would read about 279 by now.
    EXPECT_EQ(s[3]["hud"]["time"], 297);
    EXPECT_TRUE(Has(s[3]["log"]["events"], "StartPlayGame"));
    EXPECT_EQ(s[3]["controller"]["isPlayingGame"], true);
    EXPECT_EQ(s[4]["hud"]["time"], 296);
}

} // namespace
