/*
 * Checks how the profile is read from and saved to its store, and how the simulator treats the
 * lines of a script. The profile tests use a temporary store, in some cases for two runs, so that
 * the second meets what the first one left, and they read the outcome from the profile part of a
 * state. The script tests pin the status, which is 0 for a run that reaches its end and 2 for one
 * stopped by a bad line, and the frames that commands take.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "SimRun.h"
#include "profile/UserConfig.h"

TEST(SimProfileTest, FirstStartDefaultsAndSecondStartCounts) {
    TempStore store;
    SimRun first = SimRun::Run("start\nframes 3\nstate\n", store.args());
    ASSERT_EQ(first.status, 0) << first.raw;
    ASSERT_EQ(first.lines.size(), 1u);
    const auto& s = first.lines[0];
    EXPECT_EQ(s["frame"], 3);
    const auto& p = s["profile"];
    // Every loaded field shows its default (the defaults themselves are pinned by the profile's
    // own tests), booleans as true or false.
    for (const capy::UserConfig::Field& row : capy::UserConfig::Fields()) {
        // The start itself counts amountOpen up, so it no longer shows its default and is checked
        // on its own below. Fields of another keep kind are not compared with a default here.
        if (row.keep != capy::UserConfig::eKeep::Loaded || std::string(row.name) == "amountOpen") continue;
        SCOPED_TRACE(row.name);
        // The kind of member pointer in the row tells the field's type. Booleans need their own
        // branch because the fallback is a number, and JSON true does not equal 1.
        if (std::holds_alternative<bool capy::UserConfig::*>(row.member)) {
            EXPECT_EQ(p[row.name], row.fallback == 1);
        } else if (std::holds_alternative<std::vector<int> capy::UserConfig::*>(row.member)) {
            EXPECT_EQ(p[row.name], nlohmann::json::array());
        } else {
            EXPECT_EQ(p[row.name], row.fallback);
        }
    }
    // The rows skipped above still count here: the state must show as many entries as the table
    // has fields.
    EXPECT_EQ(p.size(), capy::UserConfig::Fields().size());
    EXPECT_EQ(p["bestLevel"], 1);
    EXPECT_EQ(p["curLevel"], 1);
    EXPECT_EQ(p["isNewUser"], true);
    EXPECT_EQ(p["amountOpen"], 1);

    // The same store is used again, so this start finds the saved profile, raises amountOpen from
    // 1 to 2 and no longer sees a new user.
    SimRun second = SimRun::Run("start\nframes 3\nstate\n", store.args());
    ASSERT_EQ(second.status, 0);
    EXPECT_EQ(second.lines[0]["profile"]["amountOpen"], 2);
    EXPECT_EQ(second.lines[0]["profile"]["isNewUser"], false);
}

TEST(SimProfileTest, SeededKeysAreLoadedByTheProfile) {
    TempStore store;
    SimRun r = SimRun::Run("kv set bestLevel int 7\nkv set coin int 120\nkv set music int 2\nstart\nframes 1\nstate\n",
                           store.args());
    ASSERT_EQ(r.status, 0) << r.raw;
    const auto& p = r.lines.at(0)["profile"];
    // Only bestLevel was stored, so the current level is taken from it at the start.
    EXPECT_EQ(p["curLevel"], 7);
    EXPECT_EQ(p["coin"], 120);
    EXPECT_EQ(p["music"], false); // only a stored 1 reads as on
}

TEST(SimProfileTest, GarbageStoreIsKeptAsideAndAFreshProfileStarts) {
    TempStore store;
    {
        // The inner scope closes the stream, so the bytes are on disk before the simulator opens
        // the file.
        std::ofstream junk(store.path(), std::ios::binary);
        // The pattern is the same each time and begins 11, 48, 85, which is not how a SQLite file
        // starts.
        for (int i = 0; i < 4096; ++i) junk.put(static_cast<char>((i * 37 + 11) & 0xff));
    }
    SimRun r = SimRun::Run("start\nframes 1\nstate\n", store.args());
    ASSERT_EQ(r.status, 0) << r.raw;
    EXPECT_EQ(r.lines.at(0)["profile"]["isNewUser"], true);
    int kept = 0;
    for (auto& e : std::filesystem::directory_iterator(store.dir))
        if (e.path().filename().string().find("profile.db.damaged-") == 0) ++kept;
    // Position 0 in the search means the name begins with that prefix; what follows it is left
    // open. One match shows the damaged file was moved aside once and not deleted.
    EXPECT_EQ(kept, 1);
}

TEST(SimScriptTest, MalformedLinesStopTheRunWithStatusTwoAndChangeNothing) {
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"jump 3", "unknown command"},    {"frames x", "not a frame count"}, {"kv set coin int 5y", "not an integer"},
        {"press 10", "usage: press X Y"}, {"advance -1", "not a duration"},
    };
    for (const Case& c : cases) {
        TempStore store;
        SimRun r = SimRun::Run(std::string("start\nframes 2\n") + c.line + "\nstate\n", store.args());
        EXPECT_EQ(r.status, 2) << c.line;
        ASSERT_EQ(r.lines.size(), 1u) << c.line;
        EXPECT_EQ(r.lines[0]["line"], 3) << c.line;
        EXPECT_NE(r.lines[0]["error"].get<std::string>().find(c.error), std::string::npos) << r.raw;
    }
    // The refused kv line wrote nothing.
    TempStore store;
    // "9z" starts with a valid number, so a parser that stopped at the first bad character would
    // store 9. The second run must still read 0.
    SimRun bad = SimRun::Run("kv set coin int 9z\n", store.args());
    SimRun after = SimRun::Run("start\nframes 1\nstate\n", store.args());
    EXPECT_EQ(after.lines.at(0)["profile"]["coin"], 0);
}

TEST(SimScriptTest, AdvanceRunsWholeFramesAndCommentsAreIgnored) {
    TempStore store;
    SimRun r = SimRun::Run("# warm up\nstart\nadvance 0.5 # half a second\nstate\npress 10 10\nrelease 10 10\nstate\n",
                           store.args());
    ASSERT_EQ(r.status, 0) << r.raw;
    // Half a second is 30 frames at 60 a second. The press and the release then take one frame
    // each, which gives 32.
    EXPECT_EQ(r.lines.at(0)["frame"], 30);
    EXPECT_EQ(r.lines.at(1)["frame"], 32);
    EXPECT_DOUBLE_EQ(r.lines.at(0)["time"].get<double>(), 0.5);
}

TEST(SimScriptTest, InspectShowsAnObjectAndRefusesAMissingOne) {
    TempStore store;
    SimRun r = SimRun::Run("start\nframes 1\ninspect LoadingManager\ninspect No/Such\n", store.args());
    EXPECT_EQ(r.status, 2);
    ASSERT_EQ(r.lines.size(), 2u) << r.raw;
    EXPECT_EQ(r.lines[0]["name"], "LoadingManager");
    EXPECT_EQ(r.lines[0]["active"], true);
    EXPECT_EQ(r.lines[1]["line"], 4);
}
