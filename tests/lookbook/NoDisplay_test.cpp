// The window game on a machine without a display: one clear line, a failing status, and the
// profile it was pointed at left as it was.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include <sys/wait.h>

#include "../sim/SimRun.h"

namespace {

struct Result {
    int status = -1;    // the exit code; -1 when killed by a signal
    std::string output; // stdout and stderr together
};

Result RunWithoutDisplay(const std::string& args) {
    const std::string capy = (std::filesystem::path(CAPY_SIM_PATH).parent_path() / "capy").string();
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY " + capy + " " + args + " 2>&1";
    Result r;
    FILE* p = ::popen(cmd.c_str(), "r");
    std::array<char, 4096> buf{};
    while (p && std::fgets(buf.data(), static_cast<int>(buf.size()), p)) r.output += buf.data();
    const int rc = p ? ::pclose(p) : -1;
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return r;
}

TEST(NoDisplayTest, TheWindowGameSaysSoInOneLineFailsAndKeepsTheProfile) {
    ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(CAPY_SIM_PATH).parent_path() / "capy"));
    TempStore store;
    SimRun made = SimRun::Run("kv set bestLevel int 7\nkv set coin int 120\n", store.args());
    ASSERT_EQ(made.status, 0) << made.raw;

    const Result r = RunWithoutDisplay(store.args());
    EXPECT_GT(r.status, 0); // an exit of its own, not a crash
    ASSERT_FALSE(r.output.empty());
    EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << r.output;
    EXPECT_EQ(r.output.rfind("capy: ", 0), 0u) << r.output;
    EXPECT_NE(r.output.find("display"), std::string::npos) << r.output;

    SimRun after = SimRun::Run("start\nstate\n", store.args() + " --scene game");
    ASSERT_EQ(after.status, 0) << after.raw;
    ASSERT_FALSE(after.lines.empty());
    EXPECT_EQ(after.lines.back()["profile"]["bestLevel"], 7);
    EXPECT_EQ(after.lines.back()["profile"]["coin"], 120);
}

} // namespace
