// One attempt at a level from its load to its end, and what must not leak from one attempt into
// the next: a lost level that leaves a way on, boosters armed in the old attempt, endings still
// pending when a replay starts, and levels that cannot be loaded.
#include <gtest/gtest.h>

#include "SimGame.h"

using namespace sim;

namespace {

std::string Repeat(const std::string& lines, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += lines;
    return s;
}

bool ScreenShown(const json& state, const char* screen) {
    return state["screens"].contains(screen) && state["screens"][screen]["active"] == true;
}

int Count(const json& log, const std::string& name) {
    int n = 0;
    for (const json& e : log)
        if (e == name || (e.is_object() && e.value("name", "") == name)) ++n;
    return n;
}

// The analytics reports of one kind in a state's log.
std::vector<json> Reports(const json& state, const std::string& type) {
    std::vector<json> out;
    for (const json& r : state["log"]["analytics"])
        if (r.value("type", "") == type) out.push_back(r);
    return out;
}

// Two capybaras with clear runs out of the bottom of the board.
json TwoClearRuns() { return Level(5, 5, true, {{"Character2", 0, 1, 0, 0}, {"Character2", 4, 1, 4, 0}}); }

const std::string SEEN_BOOSTERS =
    "kv set Introduce_Freeze int 1\nkv set Introduce_Shuffle int 1\nkv set Introduce_Rocket int 1\n";

// Starts the countdown with a press on an empty cell, then waits out the 300 s and the second
// before the lose screen.
const std::string LOSE = "pressw 0 0\nreleasew 0 0\nadvance 302\n";

TEST(SimAttemptTest, ClosingTheLoseScreenLeavesReplayAndSettingsButNotTheBoosters) {
    for (int level : {1, 5}) {
        SCOPED_TRACE(level);
        Game game;
        if (level != 1) game.resources.WriteJson("Levels/5.json", TwoClearRuns());
        // Level 1: its tap starts the countdown, and the first escape brings up the drag tutorial,
        // which must not stay over the replay button.
        const std::string lose = level == 1 ? "tap 0\nadvance 302\n" : LOSE;
        SimRun r = game.Run(SEEN_BOOSTERS + OpenAt(level) + lose +
                            "state\nclick LoseMenu.PressedBackBtn\nstate\n"
                            "click IngameMenu.PressedItemFreezeBtn\nstate\n"
                            "click IngameMenu.PressedReplayBtn\nadvance 2\nstate\n");
        ASSERT_EQ(r.status, 0) << r.raw.substr(0, 1500);
        const auto s = States(r);
        ASSERT_EQ(s.size(), 4u);
        ASSERT_TRUE(ScreenShown(s[0], "LoseMenu"));
        EXPECT_EQ(s[0]["hud"]["canControlUI"], false);

        // Back closes the screen only: the lost board stays, with the HUD's way on.
        EXPECT_FALSE(ScreenShown(s[1], "LoseMenu"));
        EXPECT_EQ(s[1]["game"]["canControl"], false);
        EXPECT_EQ(s[1]["hud"]["timeTxt"], "00:00");
        EXPECT_EQ(s[1]["hud"]["canControlUI"], true);
        EXPECT_EQ(s[1]["tutorial"]["active"], false);
        EXPECT_FALSE(Has(s[1]["log"]["events"], "LoadLevel"));

        // A booster has nothing to act on once the level is lost.
        EXPECT_EQ(s[2]["hud"]["isFreeze"], false);
        EXPECT_EQ(s[2]["profile"]["amountBooster1"], 2);

        EXPECT_EQ(Count(s[3]["log"]["events"], "LoadLevel"), 1);
        EXPECT_EQ(s[3]["game"]["level"], level);
        EXPECT_EQ(s[3]["game"]["canControl"], true);
        EXPECT_EQ(s[3]["hud"]["timeTxt"], "05:00");
        EXPECT_EQ(s[3]["board"]["escaped"], 0);
    }
}

TEST(SimAttemptTest, ANewAttemptDisarmsTheBoosterWithoutSpendingIt) {
    struct Case {
        const char* name;
        const char* booster;
        std::string toNewAttempt;
        int nextLevel;
        bool withoutInUseScreen = false;
    };
    const std::string shuffle = "click IngameMenu.PressedItemShuffleBtn\n";
    const std::string wings = "click IngameMenu.PressedItemRocketBtn\n";
    const Case cases[] = {
        // The in-use screen hides the HUD's replay; without its template the button stays in reach.
        {"replay", "amountBooster2",
         shuffle + "click LoadFault/Panel/ContinueBtn\nclick IngameMenu.PressedReplayBtn\nadvance 2\n", 13, true},
        {"loss", "amountBooster3",
         "pressw 0 0\nreleasew 0 0\n" + wings + "advance 302\nclick LoseMenu.PressedReplayBtn\nadvance 2\n", 13},
        {"loss, back, HUD replay", "amountBooster2",
         "pressw 0 0\nreleasew 0 0\n" + shuffle +
             "advance 302\nclick LoseMenu.PressedBackBtn\nclick IngameMenu.PressedReplayBtn\nadvance 2\n",
         13},
        // Armed while the last capybara runs: the win follows and the next level starts.
        {"next level", "amountBooster3",
         "tap 0\nadvance 1.6\ntap 1\n" + wings + "advance 4\nclick WinMenu.PressedNextBtn\nadvance 2\n", 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game game;
        game.resources.WriteJson("Levels/13.json", TwoClearRuns());
        game.resources.WriteJson("Levels/14.json", TwoClearRuns());
        if (c.withoutInUseScreen) game.resources.Remove("UI/ItemUsingMenu.json");
        SimRun r = game.Run(SEEN_BOOSTERS + OpenAt(13) + c.toNewAttempt + "state\ntap 0\nadvance 0.5\nstate\n");
        ASSERT_EQ(r.status, 0) << r.raw.substr(0, 1500);
        const auto s = States(r);
        ASSERT_EQ(s.size(), 2u);
        EXPECT_EQ(s[0]["game"]["level"], c.nextLevel);
        EXPECT_EQ(s[0]["controller"]["isUsingItem"], false);
        EXPECT_EQ(s[0]["profile"][c.booster], 2);
        // The first tap of the new attempt is a plain tap: the capybara runs, nothing is spent.
        EXPECT_EQ(s[1]["profile"][c.booster], 2);
        EXPECT_EQ(s[1]["board"]["characters"][0]["running"], true);
    }
}

TEST(SimAttemptTest, TheTimerRunningOutDuringTheReplayFadeDoesNotLoseTheNewAttempt) {
    // The press starts the countdown on its frame; zero comes 18000 frames later. The replay is
    // clicked a quarter of a second before that, so zero falls before the fade's reload.
    Game game;
    game.resources.WriteJson("Levels/2.json", TwoClearRuns());
    SimRun r = game.Run(OpenAt(2) + "state\npressw 0 0\nreleasew 0 0\nframes 17982\nstate\n"
                                    "click IngameMenu.PressedReplayBtn\nadvance 3\nstate\n");
    ASSERT_EQ(r.status, 0) << r.raw.substr(0, 1500);
    const auto s = States(r);
    ASSERT_EQ(s.size(), 3u);
    ASSERT_EQ(s[1]["hud"]["timeTxt"], "00:01");

    const json& after = s[2];
    EXPECT_EQ(Count(after["log"]["events"], "EndGame"), 0);
    EXPECT_EQ(Count(after["log"]["events"], "LoadLevel"), 1);
    EXPECT_FALSE(Has(after["log"]["sounds"], "Lose"));
    EXPECT_FALSE(ScreenShown(after, "LoseMenu"));
    EXPECT_EQ(after["game"]["canControl"], true);
    EXPECT_EQ(after["hud"]["timeTxt"], "05:00");
    EXPECT_EQ(after["hud"]["canControlUI"], true);
    EXPECT_EQ(Reports(after, "LevelFinished").size(), 1u); // the replay's own report only
}

TEST(SimAttemptTest, TheLastCapybaraEscapingDuringTheReplayFadeDoesNotWinTheNewAttempt) {
    Game game;
    game.resources.WriteJson("Levels/2.json", Level(5, 5, true, {{"Character2", 0, 1, 0, 0}}));
    // How many frames after the tap the run ends.
    SimRun measure = game.Run(OpenAt(2) + "tap 0\n" + Repeat("frames 1\nstate\n", 120));
    ASSERT_EQ(measure.status, 0) << measure.raw.substr(0, 1500);
    int runFrames = -1;
    const auto m = States(measure);
    for (std::size_t i = 0; i < m.size(); ++i)
        if (m[i]["board"]["escaped"] == 1) {
            runFrames = static_cast<int>(i) + 1;
            break;
        }
    ASSERT_GT(runFrames, 5);

    // The replay is clicked a few frames before the escape, well before the fade reloads.
    SimRun r = game.Run(OpenAt(2) + "tap 0\nframes " + std::to_string(runFrames - 5) +
                        "\nclick IngameMenu.PressedReplayBtn\nadvance 3\nstate\n");
    ASSERT_EQ(r.status, 0) << r.raw.substr(0, 1500);
    const auto states = States(r);
    const json& after = states.at(0);
    EXPECT_FALSE(Has(after["log"]["events"], "EndGame"));
    EXPECT_FALSE(Has(after["log"]["sounds"], "Win"));
    EXPECT_FALSE(ScreenShown(after, "WinMenu"));
    EXPECT_EQ(after["profile"]["bestLevel"], 2);
    for (const json& report : Reports(after, "LevelFinished")) EXPECT_EQ(report["completed"], false);
    EXPECT_EQ(after["game"]["level"], 2);
    EXPECT_EQ(after["game"]["canControl"], true);
    EXPECT_EQ(after["board"]["escaped"], 0);
    EXPECT_EQ(after["hud"]["active"], true);
}

TEST(SimAttemptTest, AStoredRandomLevelOutsideTenToFortyIsDrawnAfresh) {
    for (int stored : {0, 9, -5}) {
        SCOPED_TRACE(stored);
        Game game;
        SimRun r = game.Run("kv set nextLevel int " + std::to_string(stored) + "\n" + OpenAt(41) + "state\n");
        ASSERT_EQ(r.status, 0) << r.raw.substr(0, 1500);
        const json s = States(r).at(0);
        const int level = s["game"]["level"];
        EXPECT_GE(level, 10);
        EXPECT_LE(level, 40);
        EXPECT_EQ(s["profile"]["nextLevel"], level);
        EXPECT_EQ(s["game"]["canControl"], true);
        EXPECT_EQ(s["hud"]["active"], true);
    }
}

TEST(SimAttemptTest, ARefusedRandomLevelLeadsHomeAndTheNextPlayDrawsAnother) {
    Game game;
    game.resources.Remove("Levels/13.json");
    // Seeded, so that the fresh draw is known not to be 13 again.
    SimRun r = SimRun::Run("kv set nextLevel int 13\n" + OpenAt(41) +
                               "state\nclick NoticePanel.Hide\nadvance 0.5\n"
                               "click MainMenu.PressedPlayBtn\nadvance 2\nstate\n",
                           game.args() + " --seed 7");
    ASSERT_EQ(r.status, 0) << r.raw.substr(0, 1500);
    const auto s = States(r);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0]["game"]["canControl"], false);
    EXPECT_EQ(s[0]["hud"]["active"], false);
    EXPECT_TRUE(ScreenShown(s[0], "MainMenu"));
    EXPECT_EQ(s[0]["profile"]["nextLevel"], -1);
    EXPECT_TRUE(ScreenShown(s[0], "NoticePanel"));

    const int level = s[1]["game"]["level"];
    EXPECT_NE(level, 13);
    EXPECT_GE(level, 10);
    EXPECT_LE(level, 40);
    EXPECT_EQ(s[1]["profile"]["nextLevel"], level);
    EXPECT_EQ(s[1]["game"]["canControl"], true);
    EXPECT_EQ(s[1]["hud"]["active"], true);
    EXPECT_FALSE(ScreenShown(s[1], "MainMenu"));
}

} // namespace
