/*
 * Follows a player from program start into a level: the first launch, the home screen, unusable
 * level files, random levels, the replay fade and the introductions. Each test compares the states
 * its script prints. A state's log holds what happened since the state before, so the places of
 * the state commands decide what each check can see. Runs on one Game share its store, and the
 * introduction test relies on this to carry progress from one run to the next.
 */
#include <gtest/gtest.h>

#include "SimGame.h"
#include "platform/SqliteKeyValueStore.h"

using namespace sim;

namespace {

const char* MAIN_MENU = "GameCanvas/Canvas/Screens/MainMenu";

TEST(SimLevelFlowTest, AFirstStartGoesThroughTheLoaderStraightIntoLevelOne) {
    TempStore store;
    // The store is new, so the best level is still its default of 1, and six seconds are enough
    // for the loader to finish and the level to open.
    SimRun r = SimRun::Run("start\nadvance 6\nstate\ninspect " + std::string(MAIN_MENU) + "\n", store.args());
    ASSERT_EQ(r.status, 0) << r.raw;
    const json s = States(r).at(0);
    EXPECT_EQ(s["scene"], "Game");
    EXPECT_EQ(s["game"]["level"], 1);
    EXPECT_EQ(s["game"]["canControl"], true);
    EXPECT_EQ(s["hud"]["active"], true);
    EXPECT_EQ(s["board"]["characters"].size(), 3u);
    EXPECT_EQ(Inspections(r).at(0)["activeInHierarchy"], false);
    EXPECT_EQ(s["profile"]["isNewDay"], true);
}

TEST(SimLevelFlowTest, APlayerPastLevelOneSeesTheHomeScreenAndNoLevel) {
    TempStore store;
    // A best level of 2 is the lowest that counts as past level one, so this pins the border
    // between going straight into play and stopping at home.
    SimRun r = SimRun::Run("kv set bestLevel int 2\nstart\nadvance 6\nstate\ninspect " + std::string(MAIN_MENU) + "\n",
                           store.args());
    ASSERT_EQ(r.status, 0) << r.raw;
    const json s = States(r).at(0);
    EXPECT_EQ(s["scene"], "Game");
    // Level 0 stands for no level loaded, which fits the empty board and the missing LoadLevel
    // event below.
    EXPECT_EQ(s["game"]["level"], 0);
    EXPECT_EQ(s["game"]["canControl"], false);
    EXPECT_TRUE(s["board"]["characters"].empty());
    EXPECT_FALSE(Has(s["log"]["events"], "LoadLevel"));
    EXPECT_EQ(Inspections(r).at(0)["activeInHierarchy"], true);
}

TEST(SimLevelFlowTest, ALevelThatIsMissingOrRefusedNeverReachesTheBoard) {
    // Level 2 names a cell off its board; level 3 is not there at all.
    for (int level : {2, 3}) {
        Game game;
        // Cells count from 0, so a 5 by 5 board ends at 4 and a capybara at 7 lies outside it.
        if (level == 2) game.resources.WriteJson("Levels/2.json", Level(5, 5, true, {{"Character2", 7, 1, 7, 2}}));
        else game.resources.Remove("Levels/3.json");
        // The press and release on the board, and the 30 frames after them, show that input cannot
        // bring a level to life once its loading has failed.
        SimRun r = game.Run(OpenAt(level) + "state\npressw 0 0\nreleasew 0 0\nframes 30\nstate\n");
        ASSERT_EQ(r.status, 0) << r.raw;
        for (const json& s : States(r)) {
            EXPECT_EQ(s["game"]["canControl"], false) << level;
            EXPECT_EQ(s["game"]["level"], 0) << level;
            EXPECT_TRUE(s["board"]["characters"].empty()) << level;
            EXPECT_EQ(s["controller"]["isPlayingGame"], false) << level;
        }
        // Only the first state's log covers the attempt to open the level; the second one starts
        // after it.
        EXPECT_FALSE(Has(States(r).at(0)["log"]["events"], "LoadLevel"));
        EXPECT_TRUE(States(r).at(0)["log"]["analytics"].empty());
    }
}

TEST(SimLevelFlowTest, ARandomLevelAboveFortyIsKeptAcrossAReplay) {
    Game game;
    SimRun r = game.Run(OpenAt(41) + "state\nclick IngameMenu.PressedReplayBtn\nadvance 2\nstate\n");
    ASSERT_EQ(r.status, 0) << r.raw;
    const auto states = States(r);
    const int first = states.at(0)["game"]["level"];
    // The draw is checked by its range only, both ends included. The number itself is kept, to
    // compare with the state after the replay.
    EXPECT_GE(first, 10);
    EXPECT_LE(first, 40);
    EXPECT_EQ(states[0]["profile"]["nextLevel"], first);
    EXPECT_EQ(states[0]["profile"]["listNextLevels"], json::array({first}));
    // The player's own level, 41, goes to analytics and the HUD, while the game's level is the
    // drawn one.
    EXPECT_EQ(states[0]["log"]["analytics"].at(0)["level"], 41);
    EXPECT_EQ(states.at(1)["game"]["level"], first);
    // A second draw would have made the list longer, so a single entry shows that the replay used
    // the stored level.
    EXPECT_EQ(states[1]["profile"]["listNextLevels"], json::array({first}));
    EXPECT_EQ(states[1]["hud"]["levelTxt"], "Lv 41");
}

TEST(SimLevelFlowTest, TheReplayFadeRunsItsActionOnceUnderTheCover) {
    Game game;
    // The first state only cuts the log, so the opening's events stay out of the later ones. The
    // others look at the click itself, one second after it and one and a half seconds after it.
    SimRun r =
        game.Run(OpenAt(2) + "state\nclick IngameMenu.PressedReplayBtn\nstate\nadvance 1\nstate\nadvance 0.5\nstate\n");
    ASSERT_EQ(r.status, 0) << r.raw;
    const auto s = States(r);
    EXPECT_EQ(s.at(1)["fade"]["active"], true);
    EXPECT_FALSE(Has(s[1]["log"]["events"], "LoadLevel"));
    // Within the first second the level is loaded once, with the screen still covered.
    EXPECT_EQ(s.at(2)["fade"]["active"], true);
    // Each comparison adds 0 or 1. A count is needed here because Has would also accept a level
    // that was loaded twice.
    int loads = 0;
    for (const json& e : s[2]["log"]["events"]) loads += e["name"] == "LoadLevel";
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(s[1]["log"]["analytics"].at(0)["type"], "LevelFinished"); // the attempt given up
    // The old attempt is reported at the click and the new one with the loading, so the two
    // reports fall into different states.
    ASSERT_EQ(s[2]["log"]["analytics"].size(), 1u);
    EXPECT_EQ(s[2]["log"]["analytics"][0]["type"], "LevelStarted");
    EXPECT_EQ(s.at(3)["fade"]["active"], false);
    EXPECT_FALSE(Has(s[3]["log"]["events"], "LoadLevel"));
    EXPECT_EQ(s[3]["game"]["canControl"], true);
}

// The introduction keys written to the store during a run.
std::vector<std::string> IntroduceKeys(const TempStore& store) {
    auto opened = capy::SqliteKeyValueStore::Open(store.path());
    // Names are collected in the order of the list below and not in the order they were written,
    // so the expected lists must follow that order too.
    std::vector<std::string> keys;
    for (const char* name : {"Freeze", "Shuffle", "Rocket", "KeyAndLock", "LockedCell", "Stone", "LockDirection"})
        if (opened.store->HasKey(std::string("Introduce_") + name)) keys.push_back(name);
    // The file is closed again before the next run opens it.
    opened.store->Close();
    return keys;
}

TEST(SimLevelFlowTest, IntroductionsShowOnePerLevelStartAndCatchUpFromLevelThirteen) {
    Game game;
    const std::string replay = "click IngameMenu.PressedReplayBtn\nadvance 2\n";
    using Keys = std::vector<std::string>;
    SimRun first = game.Run(OpenAt(13));
    ASSERT_EQ(first.status, 0) << first.raw;
    // Level 13 is late enough for all three boosters, yet one level start shows just the first of
    // them.
    EXPECT_EQ(IntroduceKeys(game.store), Keys{"Freeze"});
    // The player closes the Shuffle introduction before replaying.
    SimRun more = game.Run(OpenAt(13) + "click NewBoosterMenu.Hide\nadvance 0.5\n" + replay);
    ASSERT_EQ(more.status, 0) << more.raw;
    // This run starts the level twice, by opening and by replaying, and so adds two keys: Shuffle,
    // then Rocket.
    EXPECT_EQ(IntroduceKeys(game.store), (Keys{"Freeze", "Shuffle", "Rocket"}));
    SimRun none = game.Run(OpenAt(13) + replay);
    EXPECT_EQ(IntroduceKeys(game.store), (Keys{"Freeze", "Shuffle", "Rocket"}));

    // Element introductions need their exact level; once the boosters are seen, level 7
    // introduces the key and lock, level 8 nothing.
    game.Run(OpenAt(8));
    // Level 8 is run before level 7 on purpose: KeyAndLock is still unseen here, so a catch-up for
    // elements would show itself as an extra key.
    EXPECT_EQ(IntroduceKeys(game.store), (Keys{"Freeze", "Shuffle", "Rocket"}));
    game.Run(OpenAt(7));
    EXPECT_EQ(IntroduceKeys(game.store), (Keys{"Freeze", "Shuffle", "Rocket", "KeyAndLock"}));
}

} // namespace
