// What a won level leaves in the store: the whole win, whenever a phone ends the game after it
// (the next level together with its coins), and counters that stop at their limit.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "SimGame.h"
#include "platform/SqliteKeyValueStore.h"

using namespace sim;

namespace {

const std::string SEEN_INTRODUCTIONS =
    "kv set Introduce_Freeze int 1\nkv set Introduce_Shuffle int 1\nkv set Introduce_Rocket int 1\n"
    "kv set Introduce_KeyAndLock int 1\nkv set Introduce_LockedCell int 1\nkv set Introduce_Stone int 1\n"
    "kv set Introduce_LockDirection int 1\n";

bool WinScreenShown(const json& state) {
    return state["screens"].contains("WinMenu") && state["screens"]["WinMenu"]["active"] == true;
}

// The reward as the win screen shows it ("+10").
int ShownReward(const json& state) {
    return std::stoi(state["screens"]["WinMenu"]["texts"]["coinTxt"].get<std::string>().substr(1));
}

TEST(SimWonLevelTest, AGameKilledAfterAWinKeepsTheNextLevelAndItsCoins) {
    struct Case {
        const char* name;
        const char* beforeKill; // run after the frame the win screen opened
    };
    const Case cases[] = {
        {"as the win screen opens", ""},
        {"while the coins fly", "advance 0.7\n"},
        {"after the count", "advance 2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game game;
        game.resources.WriteJson("Levels/3.json", Level(5, 5, true, {{"Character2", 0, 1, 0, 0}}));
        SimSession sim(game.args());
        sim.Send("kv set coin int 100\nkv set nextLevel int 17\n" + SEEN_INTRODUCTIONS + OpenAt(3) + "tap 0\n");
        json state = sim.State();
        for (int frame = 0; frame < 600 && state.is_object() && !WinScreenShown(state); ++frame)
            state = sim.State("frames 1\n");
        ASSERT_TRUE(state.is_object() && WinScreenShown(state)) << state.dump().substr(0, 1000);
        const int reward = ShownReward(state);
        ASSERT_GT(reward, 0);
        if (*c.beforeKill == '\0') {
            // Killed between the level advance and the first coin landing: the wallet still shows
            // the old count.
            EXPECT_EQ(state["profile"]["bestLevel"], 4);
            EXPECT_EQ(state["wallet"]["coinText"], "100");
        }
        sim.State(c.beforeKill);
        ASSERT_TRUE(sim.Kill());

        capy::SqliteOpenResult reopened = capy::SqliteKeyValueStore::Open(game.store.path());
        ASSERT_EQ(reopened.message, "");
        capy::KeyValueStore& kv = *reopened.store;
        EXPECT_EQ(kv.GetInt("bestLevel"), 4);
        EXPECT_EQ(kv.GetInt("winLevel"), 1);
        EXPECT_EQ(kv.GetInt("amountWinStreak"), 1);
        EXPECT_EQ(kv.GetInt("nextLevel"), 17);
        EXPECT_EQ(kv.GetInt("coin"), 100 + reward);
        EXPECT_EQ(kv.GetInt("totalSpend"), reward);
    }
}

TEST(SimWonLevelTest, AWinAtTheCountersLimitsStopsThereAndTheHomeScreenStillOpens) {
    Game game;
    game.resources.WriteJson("Levels/3.json", Level(5, 5, true, {{"Character2", 0, 1, 0, 0}}));
    const std::string limit = std::to_string(INT_MAX);
    SimRun won = game.Run("kv set winLevel int " + limit + "\nkv set coin int " + limit + "\nkv set totalSpend int " +
                          limit + "\nkv set amountWinStreak int " + limit + "\n" + SEEN_INTRODUCTIONS + OpenAt(3) +
                          "tap 0\nadvance 6\nstate\n");
    ASSERT_EQ(won.status, 0) << won.raw.substr(0, 1500);
    const auto states = States(won);
    ASSERT_EQ(states.size(), 1u);
    const json& p = states[0]["profile"];
    EXPECT_EQ(p["winLevel"], INT_MAX);
    EXPECT_EQ(p["coin"], INT_MAX);
    EXPECT_EQ(p["totalSpend"], INT_MAX);
    EXPECT_EQ(p["amountWinStreak"], 5);
    EXPECT_EQ(p["bestLevel"], 4);

    // A best level at the limit: the home screen's badges and a won level stay there.
    Game top;
    top.resources.WriteJson("Levels/12.json", Level(5, 5, true, {{"Character2", 0, 1, 0, 0}}));
    SimRun atTop =
        top.Run("kv set nextLevel int 12\n" + SEEN_INTRODUCTIONS + "kv set bestLevel int " + limit +
                "\nstart\nadvance 1\nstate\nclick MainMenu.PressedPlayBtn\nadvance 2\ntap 0\nadvance 6\nstate\n");
    ASSERT_EQ(atTop.status, 0) << atTop.raw.substr(0, 1500);
    const auto s = States(atTop);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0]["screens"]["MainMenu"]["active"], true);
    EXPECT_EQ(s[1]["screens"]["WinMenu"]["active"], true);
    EXPECT_EQ(s[1]["profile"]["bestLevel"], INT_MAX);
    EXPECT_EQ(s[1]["profile"]["curLevel"], INT_MAX);
}

} // namespace
