// capy-sim writing the profile, killed with SIGKILL at random moments: the store always opens
// undamaged and holds every write the game acknowledged before it died.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "HardeningKit.h"
#include "LongRun.h"
#include "Process.h"
#include "platform/SqliteKeyValueStore.h"

namespace capy::test {
namespace {

// Commands run in order and each write is committed before the next command, so the answer of
// the `state` after write n acknowledges writes 1..n.
std::string Round(int n) {
    return "kv set seq int " + std::to_string(n) + "\nkv set key" + std::to_string(n) + " text value " +
           std::to_string(n) + "\nstate\n";
}

int Acknowledged(const std::string& out) {
    int lines = 0;
    for (char c : out) lines += c == '\n';
    return lines;
}

TEST(Kill, EveryAcknowledgedWriteSurvivesAKillAtAnyMoment) {
    const int runs = LongRun() ? 300 : 24;
    std::mt19937 random(20240611);
    int killedWhileWriting = 0;
    for (int run = 0; run < runs; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        Scratch scratch;
        const std::string store = scratch.Path("profile.db");
        const int lead = std::uniform_int_distribution<int>(0, 250)(random);
        {
            Process sim({CAPY_SIM_PATH, "--store", store, "--scene", "game"});
            sim.Send("start\n");
            // Feed rounds as the game answers, so neither pipe fills; kill a while after the first answer.
            int sent = 0;
            auto firstAnswer = std::chrono::steady_clock::time_point::max();
            for (;;) {
                while (sent < Acknowledged(sim.out) + 8) sim.Send(Round(++sent));
                sim.Pump(1);
                const auto now = std::chrono::steady_clock::now();
                if (firstAnswer == std::chrono::steady_clock::time_point::max() && !sim.out.empty()) firstAnswer = now;
                if (firstAnswer != std::chrono::steady_clock::time_point::max() &&
                    now - firstAnswer >= std::chrono::milliseconds(lead))
                    break;
                ASSERT_LT(sent, 1'000'000);
            }
            sim.Kill();
            ASSERT_EQ(sim.Wait(), 128 + SIGKILL);
            sim.Pump(0);
            const int acked = Acknowledged(sim.out.substr(0, sim.out.rfind('\n') + 1));
            killedWhileWriting += acked > 0;

            SqliteOpenResult opened = SqliteKeyValueStore::Open(store);
            EXPECT_EQ(opened.message, "");
            EXPECT_FALSE(opened.store->IsInMemoryOnly());
            KeyValueStore& s = *opened.store;
            EXPECT_GE(s.GetInt("seq"), acked);
            for (int n = 1; n <= acked; ++n) {
                if (s.GetString("key" + std::to_string(n)) == "value " + std::to_string(n)) continue;
                ADD_FAILURE() << "write " << n << " of " << acked << " acknowledged is lost";
                break;
            }
            // The game's own start-up writes, acknowledged with the first answer.
            if (acked > 0) {
                EXPECT_EQ(s.GetInt("IsFirstPlay"), 1);
            }
        }
        for (const auto& entry : std::filesystem::directory_iterator(scratch.dir))
            EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();
    }
    EXPECT_GT(killedWhileWriting, runs / 2);
    std::printf("kill runs: %d, %d of them after acknowledged writes\n", runs, killedWhileWriting);
}

} // namespace
} // namespace capy::test
