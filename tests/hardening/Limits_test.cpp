// Memory and other system resources running out: the programs end with one line of their own
// and their own status, never with an uncaught exception or a library's abort.
#include <gtest/gtest.h>

#include <string>

#include "HardeningKit.h"
#include "Process.h"
#include "app/GuardedMain.h"

namespace capy::test {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool SANITIZED = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool SANITIZED = true;
#else
constexpr bool SANITIZED = false;
#endif
#else
constexpr bool SANITIZED = false;
#endif

TEST(Limits, UnderATightAddressSpaceTheSimulatorPlaysOrStopsWithItsOwnLine) {
    if (SANITIZED) GTEST_SKIP() << "the sanitizer's shadow memory needs more address space than any limit leaves";
    Scratch scratch;
    const std::string script =
        scratch.Write("play.txt", "start\nadvance 3\nscreenshot " + scratch.Path("shot.png") + "\nstate\n");
    // From too little to start the game to enough to play: every step between has been seen to
    // fail in another place (a thread, a picture, the store).
    int stopped = 0, played = 0;
    for (int megabytes = 60; megabytes <= 260; megabytes += 10) {
        SCOPED_TRACE(std::to_string(megabytes) + " MB");
        const std::string command = "ulimit -v " + std::to_string(megabytes * 1024) + " && exec " + CAPY_SIM_PATH +
                                    " --store " + scratch.Path("p" + std::to_string(megabytes) + ".db") + " " + script;
        const Outcome run = RunToEnd({"/bin/sh", "-c", command});
        if (run.status == 0) {
            ++played;
            continue;
        }
        // A command that could not be done (a picture too big to encode) is answered as such.
        if (run.status == 2) {
            EXPECT_NE(run.out.find("{\"error\":"), std::string::npos) << run.out.substr(0, 2000) << run.err;
            continue;
        }
        // Too little for the system's loader to map the libraries: the program never started.
        if (run.status == 127 && run.err.find("error while loading shared libraries") != std::string::npos) continue;
        ++stopped;
        EXPECT_EQ(run.status, app::EXIT_STOPPED) << run.err;
        // A library that cannot allocate may say so itself before it aborts (and another thread
        // may still print); the program's own line is there either way.
        EXPECT_TRUE(run.err.rfind("capy-sim: ", 0) == 0 || run.err.find("\ncapy-sim: ") != std::string::npos)
            << run.err;
        EXPECT_EQ(run.err.find("terminate called"), std::string::npos) << run.err;
    }
    EXPECT_GT(stopped, 0);
    EXPECT_GT(played, 0);
}

} // namespace
} // namespace capy::test
