// capy-sim refuses numbers its commands' targets cannot hold, before anything runs.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "HardeningKit.h"
#include "Process.h"
#include "platform/SqliteKeyValueStore.h"

namespace capy::test {
namespace {

TEST(SimNumbers, ValuesOutsideTheTargetsRangeAreRefused) {
    // Several values would look valid if cut to 32 bits: 4294967301 is 2^32 + 5 and would become
    // 5, and 4294967296 would become index 0. The float cases lie past the largest finite float,
    // about 3.4028e38.
    const struct {
        const char* line;
        const char* says;
    } cases[] = {
        {"kv set coin int 4294967301", "out of range for an int"},
        {"kv set coin int -2147483649", "out of range for an int"},
        {"kv set f float 1e300", "out of range for a float"},
        {"kv set f float -3.5e38", "out of range for a float"},
        {"tap 4294967296", "not a capybara index"},
        {"drag 4294967296 90", "not a capybara index"},
        {"drag 0 1e39", "not an angle"},
        {"press 1e300 5", "not a number"},
        {"movew 5 -1e39", "not a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Scratch scratch;
        const std::string store = scratch.Path("p.db");
        const Outcome sim = RunToEnd({CAPY_SIM_PATH, "--store", store},
                                     std::string("kv set coin int 7\n") + c.line + "\nkv set coin int 9\n");
        EXPECT_EQ(sim.status, 2);
        // With exceptions off, text that is not JSON gives a discarded value, so the next
        // assertion fails and prints the output.
        const nlohmann::json answer = nlohmann::json::parse(sim.out, nullptr, false);
        ASSERT_TRUE(answer.is_object()) << sim.out;
        EXPECT_EQ(answer["line"], 2);
        EXPECT_NE(answer["error"].get<std::string>().find(c.says), std::string::npos) << answer;
        // Nothing of the refused line, nor of what follows it, reached the store.
        SqliteOpenResult opened = SqliteKeyValueStore::Open(store);
        // A 9 here would mean the line after the refused one still ran.
        EXPECT_EQ(opened.store->GetInt("coin"), 7);
        EXPECT_FALSE(opened.store->HasKey("f"));
    }
    // The edges of each range are still taken.
    Scratch scratch;
    // These are the two ends of a 32-bit int and a float just below the largest finite one, so a
    // check that is too strict fails here.
    const Outcome sim = RunToEnd({CAPY_SIM_PATH, "--store", scratch.Path("p.db")},
                                 "kv set a int 2147483647\nkv set b int -2147483648\nkv set c float 3.4e38\n");
    EXPECT_EQ(sim.status, 0) << sim.out;
    SqliteOpenResult opened = SqliteKeyValueStore::Open(scratch.Path("p.db"));
    EXPECT_EQ(opened.store->GetInt("a"), 2147483647);
    EXPECT_EQ(opened.store->GetInt("b"), -2147483648);
    EXPECT_FLOAT_EQ(opened.store->GetFloat("c"), 3.4e38f);
}

} // namespace
} // namespace capy::test
