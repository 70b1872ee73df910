#include <gtest/gtest.h>

#include "SimGame.h"

// Help for a stuck player: refusals shown on the board, the solver's hint, relaxed play and a
// Freeze that is never spent on a clock that was not running.
using namespace sim;

namespace {

const char* ALL_SEEN = "kv set Introduce_Freeze int 1\nkv set Introduce_Shuffle int 1\nkv set Introduce_Rocket int 1\n"
                       "kv set Introduce_KeyAndLock int 1\nkv set Introduce_LockedCell int 1\n"
                       "kv set Introduce_Stone int 1\nkv set Introduce_LockDirection int 1\n";
const char* FREEZE_BTN = "GameCanvas/Canvas/Screens/IngameMenu/Content/SafeArea/BottomBar/FreezeBtn";
// A point on the reference screen between the board and the booster buttons: the board's, empty.
const char* EMPTY_PRESS = "press 540 340\nrelease 540 340\n";

std::string At(float x, float y) { return std::to_string(x) + " " + std::to_string(y); }

// Read without assuming the keys are there: a state line cut short must fail the test, not crash it.
json Hint(const json& state) {
    const json::json_pointer at("/controller/hint/move");
    return state.is_object() && state.contains(at) ? state[at] : json();
}

bool Shown(const json& state, const char* screen) {
    const json::json_pointer at(std::string("/screens/") + screen + "/active");
    return state.is_object() && state.contains(at) && state[at] == true;
}

bool Won(const json& state) { return Shown(state, "WinMenu"); }

// The hint's hand on the board (the board draws nothing before its first mark).
bool HandShown(const json& state) {
    const json& marks = state["board"]["marks"];
    return marks.is_object() && marks["hint"]["shown"] == true;
}

} // namespace

// Level 6 offers no free move at the start: the hint comes after 20 s, goes at the next touch
// and comes back 20 s after it was last shown.
TEST(SimHintTest, ComesAfterTwentySecondsGoesAtTheNextTouchAndComesAgain) {
    Game game;
    SimRun r = game.Run(std::string(ALL_SEEN) + OpenAt(6) + "advance 19\nstate\nadvance 1.5\nstate\n" + EMPTY_PRESS +
                        "state\nadvance 15\nstate\nadvance 6\nstate\n");
    ASSERT_EQ(r.status, 0) << r.raw.substr(0, 2000);
    const auto s = States(r);
    ASSERT_EQ(s.size(), 5u);
    EXPECT_TRUE(Hint(s[0]).is_null());
    ASSERT_TRUE(Hint(s[1]).is_string());
    EXPECT_TRUE(HandShown(s[1]));
    EXPECT_TRUE(Hint(s[2]).is_null()) << "the touch takes it away";
    EXPECT_FALSE(HandShown(s[2]));
    EXPECT_TRUE(Hint(s[3]).is_null());
    EXPECT_EQ(Hint(s[4]), Hint(s[1])) << "the board has not changed, nor has its best move";
    // The first move of level 6 is a turn: the hint draws its arc the way round the move goes.
    const std::string move = Hint(s[1]);
    if (move.rfind("turn", 0) == 0) {
        const json& arc = s[1]["board"]["marks"]["hint"]["arc"];
        ASSERT_TRUE(arc.is_object());
        EXPECT_EQ(arc["side"], move.find(" cw") != std::string::npos ? -1 : 1);
    }
}

// The seconds count only while the player could act on the board.
TEST(SimHintTest, NeverComesWhileSwitchedOffOrWhileSomethingCoversTheBoard) {
    struct Case {
        const char* what;
        std::string setup;   // before the level opens
        std::string covered; // once it is open
    };
    const Case cases[] = {
        {"hints switched off", "kv set hints int 0\n", ""},
        {"the settings open", "", "click IngameMenu.PressedSettingBtn\n"},
        {"a booster armed", "", "click IngameMenu.PressedItemShuffleBtn\n"},
    };
    for (const Case& c : cases) {
        Game game;
        SimRun r = game.Run(std::string(ALL_SEEN) + c.setup + OpenAt(10) + c.covered + "advance 30\nstate\n");
        ASSERT_EQ(r.status, 0) << c.what << r.raw.substr(0, 2000);
        const auto s = States(r);
        ASSERT_EQ(s.size(), 1u) << c.what;
        EXPECT_TRUE(Hint(s[0]).is_null()) << c.what;
        EXPECT_FALSE(HandShown(s[0])) << c.what;
    }
}

// Following every hint to the end wins: the hint is always the first move of a shortest solution
// from where the board stands, whatever the player did before.
TEST(SimHintTest, FollowingTheHintsToTheEndWinsTenLevels) {
    for (int level = 2; level <= 11; ++level) {
        SCOPED_TRACE(level);
        TempStore store;
        SimSession sim(store.args() + " --scene game");
        // Relaxed, so a long wait for each hint never runs out the clock.
        json s = sim.State(std::string(ALL_SEEN) + "kv set relaxed int 1\n" + OpenAt(level));
        ASSERT_TRUE(s.is_object());
        int moves = 0;
        while (!Won(s) && moves < 40) {
            s = sim.State("advance 23\n");
            if (Won(s)) break;
            ASSERT_TRUE(Hint(s).is_string()) << "no hint after " << moves << " moves";
            const std::string move = Hint(s).get<std::string>();
            const json played = sim.State("play " + move + "\n");
            ASSERT_TRUE(played.is_object()) << move;
            ASSERT_FALSE(played.contains("error")) << move << ": " << played.dump();
            s = played;
            ++moves;
        }
        s = sim.State("advance 3\n");
        EXPECT_TRUE(Won(s)) << "after " << moves << " hinted moves";
        EXPECT_EQ(s["profile"]["bestLevel"], level + 1);
    }
}

// Relaxed: no countdown (the clock shows no time), no Freeze, no loss however long the player
// takes, and the win is booked as any other.
TEST(SimRelaxedTest, PlaysWithoutTheCountdownAndBooksTheWin) {
    TempStore store;
    SimSession sim(store.args() + " --scene game");
    // Level 5 introduces Freeze, which a relaxed player is not offered.
    json s = sim.State("kv set relaxed int 1\n" + OpenAt(5));
    EXPECT_EQ(Shown(s, "NewBoosterMenu"), false);
    s = sim.State(std::string(EMPTY_PRESS) + "advance 310\n");
    EXPECT_EQ(s["hud"]["isCountDown"], false);
    EXPECT_EQ(s["hud"]["timeTxt"], "--:--");
    EXPECT_EQ(s["game"]["canControl"], true);
    EXPECT_EQ(Shown(s, "LoseMenu"), false);
    sim.Send("inspect " + std::string(FREEZE_BTN) + "\n");
    EXPECT_EQ(sim.Answer()["activeInHierarchy"], false);
    // Opening the settings pauses nothing, because nothing runs.
    s = sim.State("click IngameMenu.PressedSettingBtn\nadvance 1\nclick SettingMenu.PressedResumeBtn\nadvance 1\n");
    EXPECT_EQ(s["hud"]["isCountDown"], false);
    for (int moves = 0; !Won(s) && moves < 30; ++moves) {
        s = sim.State("advance 23\n");
        if (Won(s) || !Hint(s).is_string()) break;
        s = sim.State("play " + Hint(s).get<std::string>() + "\n");
    }
    s = sim.State("advance 3\n");
    EXPECT_TRUE(Won(s));
    EXPECT_EQ(s["profile"]["bestLevel"], 6);
    EXPECT_EQ(s["profile"]["winLevel"], 1);
}

// Switched on during a level, relaxed play stops that level's countdown at once.
TEST(SimRelaxedTest, SwitchedOnMidLevelStopsTheCountdown) {
    Game game;
    SimRun r = game.Run(OpenAt(2) + EMPTY_PRESS + "advance 3\nstate\nclick IngameMenu.PressedSettingBtn\nadvance 1\n"
                        "click SettingMenu.PressedRelaxedBtn\nadvance 5\nstate\n");
    ASSERT_EQ(r.status, 0) << r.raw.substr(0, 2000);
    const auto s = States(r);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0]["hud"]["isCountDown"], true);
    EXPECT_EQ(s[1]["profile"]["relaxed"], true);
    EXPECT_EQ(s[1]["hud"]["isCountDown"], false);
    EXPECT_EQ(s[1]["hud"]["timeTxt"], "--:--");
}

// Every refusal is shown: a refused tap lights its line to the blocker and the capybara tilts its
// head; a refused turn lights the side that blocks it; a locked capybara's padlock wiggles with a
// sound; a held capybara shows the path it would run.
TEST(SimRefusalTest, TapTurnAndLockRefusalsAreShownAndTheHeldPathSaysWhetherItLeaves) {
    Game game;
    // Column 2: capybara 0 on (2,0)-(2,1) faces up at capybara 1 on (2,3)-(2,4), which faces up
    // and is free. Capybara 2 on (0,1)-(0,0) is locked; 3 carries its key. A stone on (1,0) lies
    // on 0's line at 150 degrees. Even columns start at y = -1.84, cells 0.92 apart.
    game.resources.WriteJson("Levels/2.json", Level(5, 5, true,
                                                    {{"Character2", 2, 0, 2, 1},
                                                     {"Character2", 2, 3, 2, 4},
                                                     {"Character2", 0, 1, 0, 0, true, false, false, 3},
                                                     {"Character2", 4, 3, 4, 4, false, false, true, 2}},
                                                    {{1, 0}}));
    SimRun r = game.Run(OpenAt(2) + "tap 0\nstate\nadvance 0.7\nstate\n" + "tap 2\nstate\n" +
                        // Held: 0's way is blocked, 1's is free (and 1 then leaves).
                        "pressw " + At(0, -1.38f) + "\nframes 3\nstate\nreleasew " + At(0, -1.38f) +
                        "\nframes 40\npressw " + At(0, 1.38f) + "\nframes 3\nstate\nreleasew " + At(0, 1.38f) +
                        "\nadvance 2\n" +
                        // Turned towards 150 degrees, 0's body meets the stone.
                        "drag 0 150 20\nstate\n");
    ASSERT_EQ(r.status, 0) << r.raw.substr(0, 3000);
    const auto s = States(r);
    ASSERT_EQ(s.size(), 6u);

    const json& tapped = s[0];
    EXPECT_EQ(tapped["board"]["characters"][0]["reaction"], "puzzled");
    const json& flash = tapped["board"]["marks"]["flash"];
    ASSERT_TRUE(flash.is_object());
    EXPECT_EQ(flash["kind"], "tap");
    // (2,2) between them and (2,3) where the blocker lies.
    ASSERT_EQ(flash["cells"].size(), 2u);
    EXPECT_NEAR(flash["cells"][1][1].get<double>(), tapped["board"]["characters"][1]["position"][1].get<double>(), 0.01);
    EXPECT_TRUE(s[1]["board"]["marks"]["flash"].is_null()) << "lit for about half a second";
    EXPECT_EQ(s[1]["board"]["characters"][0]["reaction"], "");

    EXPECT_EQ(s[2]["board"]["characters"][2]["reaction"], "locked");
    EXPECT_TRUE(Has(s[2]["log"]["sounds"], "Locked"));

    const json& blockedPath = s[3]["board"]["marks"]["path"];
    ASSERT_TRUE(blockedPath.is_object());
    EXPECT_EQ(blockedPath["leaves"], false);
    const json& freePath = s[4]["board"]["marks"]["path"];
    ASSERT_TRUE(freePath.is_object());
    EXPECT_EQ(freePath["leaves"], true);

    const json& turned = s[5]["board"]["marks"]["flash"];
    ASSERT_TRUE(turned.is_object()) << s[5]["board"]["marks"].dump();
    EXPECT_EQ(turned["kind"], "turn");
    EXPECT_FALSE(turned["cells"].empty());
}

// Freeze's introduction points at it only once the clock runs, and a Freeze pressed before the
// first touch holds the clock from that touch.
TEST(SimFreezeTest, TheHandWaitsForTheCountdownAndAnEarlyFreezeHoldsFromTheFirstTouch) {
    Game game;
    SimRun r = game.Run(OpenAt(5) + "click NewBoosterMenu.Hide\nadvance 1\nstate\n" + EMPTY_PRESS +
                        "frames 2\nstate\n");
    ASSERT_EQ(r.status, 0) << r.raw.substr(0, 2000);
    auto s = States(r);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0]["tutorial"]["active"], false) << "no hand at Freeze while the clock stands";
    EXPECT_EQ(s[1]["hud"]["isCountDown"], true);
    EXPECT_EQ(s[1]["tutorial"]["active"], true);

    Game early;
    r = early.Run("kv set Introduce_Freeze int 1\n" + OpenAt(5) +
                  "click IngameMenu.PressedItemFreezeBtn\nadvance 30\nstate\n" + EMPTY_PRESS +
                  "advance 17\nstate\nadvance 3\nstate\nadvance 5\nstate\n");
    ASSERT_EQ(r.status, 0) << r.raw.substr(0, 2000);
    s = States(r);
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0]["profile"]["amountBooster1"], 1);
    EXPECT_EQ(s[0]["hud"]["isFreeze"], true) << "30 s before any touch spend none of it";
    EXPECT_EQ(s[1]["hud"]["isFreeze"], true);
    EXPECT_EQ(s[1]["hud"]["time"], 300);
    EXPECT_EQ(s[2]["hud"]["isFreeze"], false) << "18 s after the first touch";
    EXPECT_EQ(s[2]["hud"]["isCountDown"], true);
    EXPECT_LT(s[3]["hud"]["time"].get<int>(), 300);
}
