// capy-levelgen's candidates must be what it says they are on the rules the game plays: a
// generator that scores on a model of its own drifts, and its "hard" boards then play themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "ToolRun.h"
#include "board/LevelLoader.h"
#include "board/LevelSolver.h"
#include "board/LevelValidation.h"

namespace capy {
namespace {

test::ToolRun Generate(const std::string& arguments) { return test::RunTool(CAPY_LEVELGEN_PATH, arguments); }

TEST(LevelGen, ACandidateHasTheAskedPlanningOnTheGamesRules) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("capy-levelgen-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const test::ToolRun run = Generate("--width 9 --height 10 --count 12 --turns 2 --decisions 2 --keys 1 --motif corners "
                                "--max-empty 0.5 --sizes 1,4,3,2 --tries 10 --climb 800 --seed 5 --keep 1 --out " +
                                (dir / "candidate").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string file = (dir / "candidate.0.json").string();
    const LevelAssetResult parsed = ParseLevelAsset(ReadTextFile(file).value_or(""), file);
    ASSERT_TRUE(parsed.Ok()) << parsed.Error();
    const LevelData& level = parsed.asset->levelData;
    EXPECT_TRUE(ValidateLevelData(level, file).empty());
    EXPECT_EQ(level.characterDatas.size(), 12u);
    EXPECT_LE(EmptyShare(level), 0.5);

    const LevelMeasures m = MeasureLevel(level, 5);
    ASSERT_TRUE(m.solution.solved) << m.solution.problem;
    EXPECT_EQ(m.solution.turns, 2);
    EXPECT_EQ(m.decisionPoints, 2);
    EXPECT_EQ(m.reach.deadEnds, 0u);
    // The key matters: without it more capybaras can leave at the start, or the solution shortens.
    LevelData noKeys = level;
    for (CharacterData& c : noKeys.characterDatas) c.hasKey = c.hasLocked = false;
    const SolverResult easier = SolveLevel(noKeys);
    EXPECT_TRUE(easier.leavableAtStart > m.solution.leavableAtStart || easier.freeAtStart > m.solution.freeAtStart ||
                easier.moves.size() < m.solution.moves.size() || easier.turns < m.solution.turns);
    // The outline is mirrored left to right.
    for (const CellData& cell : level.lockedCells) {
        const CellData mirror(level.width - 1 - cell.idX, cell.idY);
        EXPECT_NE(std::find(level.lockedCells.begin(), level.lockedCells.end(), mirror), level.lockedCells.end());
    }
    std::filesystem::remove_all(dir);
}

TEST(LevelGen, AnAskNoBoardMeetsFailsAndBadOptionsAreRefused) {
    const test::ToolRun impossible = Generate("--width 5 --height 5 --count 3 --turns 9 --tries 2 --climb 20");
    EXPECT_EQ(impossible.exitCode, 1) << impossible.output;
    EXPECT_NE(impossible.output.find("0 wanted"), std::string::npos) << impossible.output;
    for (const char* bad : {"--turns 3-1", "--motif spiral", "--motif corners:glass", "--colour red"}) {
        const test::ToolRun refused = Generate(bad);
        EXPECT_EQ(refused.exitCode, 2) << bad << ": " << refused.output;
        EXPECT_NE(refused.output.find("usage"), std::string::npos) << bad;
    }
}

} // namespace
} // namespace capy
