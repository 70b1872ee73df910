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

SolverResult SolutionOf(int level) {
    auto text = ResourcePaths::ReadText("Levels/" + std::to_string(level), ".json");
    if (!text) return {};
    LevelAssetResult asset = ParseLevelAsset(*text, "Levels/" + std::to_string(level) + ".json");
    return asset.Ok() ? SolveLevel(asset.asset->levelData) : SolverResult{};
}

// Each move played as a player would; `play` fails the run when the game makes another move.
std::string MovesScript(const SolverResult& solution) {
    std::ostringstream s;
    for (const Move& m : solution.moves)
        s << "play " << FormatMove(m) << "\n" << (!m.IsTurn() || m.runs ? "advance 1.6\n" : "advance 0.1\n");
    return s.str();
}

std::string LevelScript(int level, const SolverResult& solution) {
    std::ostringstream s;
    s << "kv set bestLevel int " << level << "\n";
    // Introductions would open popups over the board; they have their own tests.
    for (const char* key : {"Freeze", "Shuffle", "Rocket", "KeyAndLock", "LockedCell", "Stone", "LockDirection"})
        s << "kv set Introduce_" << key << " int 1\n";
    s << "start\nadvance 6\n";
    // The fade, and on a hard level the notice that closes by itself 1.5 s after it opened.
    if (level > 1) s << "click MainMenu.PressedPlayBtn\nadvance 3\n";
    s << "state\n" << MovesScript(solution);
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

// A new player plays the first three levels through the win screen's next button, closes the
// game, and comes back to the home screen with level 4 as the current badge.
TEST(PlayThroughTest, ThreeLevelsThenARestartLandsOnTheHomeScreenAtLevelFour) {
    std::ostringstream script;
    script << "start\nadvance 6\n";
    for (int level = 1; level <= 3; ++level) {
        SolverResult solution = SolutionOf(level);
        ASSERT_TRUE(solution.solved) << level;
        script << MovesScript(solution) << "advance 4\nstate\nclick WinMenu.PressedNextBtn\nadvance 2\n";
    }
    script << "state\n";
    TempStore store;
    SimRun first = SimRun::Run(script.str(), store.args());
    ASSERT_EQ(first.status, 0) << first.raw.substr(0, 2000);
    ASSERT_EQ(first.lines.size(), 4u);
    for (int level = 1; level <= 3; ++level) {
        const auto& won = first.lines[static_cast<std::size_t>(level - 1)];
        EXPECT_EQ(won["game"]["level"], level);
        EXPECT_EQ(won["screens"]["WinMenu"]["active"], true) << level;
    }
    EXPECT_EQ(first.lines[3]["game"]["level"], 4);
    EXPECT_EQ(first.lines[3]["profile"]["coin"], 30); // 10 coins a level for levels 1 to 3

    SimRun again = SimRun::Run("start\nadvance 6\nstate\n", store.args());
    ASSERT_EQ(again.status, 0);
    const auto& home = again.lines.at(0);
    EXPECT_EQ(home["profile"]["curLevel"], 4);
    EXPECT_EQ(home["screens"]["MainMenu"]["active"], true);
    EXPECT_EQ(home["screens"]["MainMenu"]["texts"]["levelInfoUIs[4]"], "4"); // the fifth badge is the current one
    EXPECT_EQ(home["hud"]["active"], false);
}

INSTANTIATE_TEST_SUITE_P(AllLevels, ShippedLevelTest, ::testing::Range(1, 41),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

} // namespace
