// Plays every shipped level through the real game, headless, with the shortest solution the
// level checker finds: proves that the checker's model of the rules and the game agree, and that
// each level can be won from the home screen.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "SimRun.h"
#include "board/LevelLoader.h"
#include "board/LevelSolver.h"
#include "engine/ResourcePaths.h"

using namespace capy;

namespace {

std::string LevelScript(int level, const SolverResult& solution) {
    std::ostringstream s;
    s << "kv set bestLevel int " << level << "\n";
    // Introductions would open popups over the board; they have their own tests.
    for (const char* key : {"Freeze", "Shuffle", "Rocket", "KeyAndLock", "LockedCell", "Stone", "LockDirection"})
        s << "kv set Introduce_" << key << " int 1\n";
    s << "start\nadvance 6\n";
    if (level > 1) s << "click MainMenu.PressedPlayBtn\nadvance 2\n";
    s << "state\n";
    for (const SolverMove& m : solution.moves) {
        if (m.kind == SolverMove::eKind::Tap) {
            s << "tap " << m.character << "\n";
        } else {
            // The way round the solution found clear; 40 frames cover a 300° sweep at 10° a frame.
            const int degrees = 30 + 60 * m.direction;
            s << "drag " << m.character << " " << (degrees > 180 ? degrees - 360 : degrees) << " 40 "
              << (m.side < 0 ? "cw" : "ccw") << "\n";
        }
        // Let a run finish before the next gesture, as a player would: in level 1 the tutorial
        // blocks the board until the first capybara is gone.
        const bool runs = m.kind == SolverMove::eKind::Tap || m.runs;
        s << (runs ? "advance 1.6\n" : "advance 0.1\n");
    }
    s << "advance 4\nstate\n";
    return s.str();
}

class ShippedLevelTest : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevelTest, TheShortestSolutionWinsInTheGame) {
    const int level = GetParam();
    auto text = ResourcePaths::ReadText("Levels/" + std::to_string(level), ".json");
    ASSERT_TRUE(text);
    LevelAssetResult asset = ParseLevelAsset(*text, "Levels/" + std::to_string(level) + ".json");
    ASSERT_TRUE(asset.Ok()) << asset.Error();
    SolverResult solution = SolveLevel(asset.asset->levelData);
    ASSERT_TRUE(solution.solved) << solution.problem;

    TempStore store;
    SimRun run = SimRun::Run(LevelScript(level, solution), store.args() + " --seed 7");
    ASSERT_EQ(run.status, 0) << run.raw.substr(0, 2000);
    ASSERT_EQ(run.lines.size(), 2u) << run.raw.substr(0, 2000);
    const auto& before = run.lines[0];
    EXPECT_EQ(before["game"]["level"], level);
    EXPECT_EQ(before["board"]["characters"].size(), asset.asset->levelData.characterDatas.size());

    const auto& after = run.lines[1];
    EXPECT_EQ(after["board"]["escaped"], asset.asset->levelData.characterDatas.size())
        << "solution: " << DescribeSolution(solution.moves);
    EXPECT_EQ(after["game"]["canControl"], false);
    EXPECT_EQ(after["screens"]["WinMenu"]["active"], true);
    // Won, never lost: the profile moved on.
    EXPECT_EQ(after["profile"]["bestLevel"], level + 1);
}

INSTANTIATE_TEST_SUITE_P(AllLevels, ShippedLevelTest, ::testing::Range(1, 41),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

} // namespace
