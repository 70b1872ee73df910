#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/HexGeometry.h"
#include "board/LevelLoader.h"
#include "board/LevelSolver.h"

namespace capy {
namespace {

// Boards of 5 columns of 5, 4, 5, 4, 5 cells unless a test says otherwise.
struct Board {
    LevelData level{5, 5, true, {}, {}, {}};

    Board& Capybara(int size, CellData start, int angle) {
        const BoardShape shape{level.width, level.height, level.isCenterHighest};
        const CellData end = LatticeStep(shape, start, *DirectionOfAngle(angle), size - 1);
        level.characterDatas.emplace_back("Character" + std::to_string(size), start, end, false, false, false, 0, 0);
        return *this;
    }
    Board& Stone(CellData cell) {
        level.stoneDatas.emplace_back(cell);
        return *this;
    }
    Board& Locked(CellData cell) {
        level.lockedCells.push_back(cell);
        return *this;
    }
    Board& Fixed(int index) {
        level.characterDatas[static_cast<size_t>(index)].isLockDirection = true;
        return *this;
    }
    Board& Key(int carrier, int lock, int pair = 0) {
        CharacterData& key = level.characterDatas[static_cast<size_t>(carrier)];
        CharacterData& locked = level.characterDatas[static_cast<size_t>(lock)];
        key.hasKey = true;
        key.idLinked = pair;
        key.characterLinked = lock;
        locked.hasLocked = true;
        locked.idLinked = pair;
        if (!locked.hasKey) locked.characterLinked = carrier;
        return *this;
    }

    SolverResult Solve() const {
        const std::vector<std::string> errors = ValidateLevelData(level, "test");
        EXPECT_TRUE(errors.empty()) << errors.front();
        return SolveLevel(level);
    }
};

std::string Solution(const SolverResult& result) {
    return result.solved ? DescribeSolution(result.moves) : "unsolvable: " + result.problem;
}

struct SolveCase {
    const char* name;
    Board board;
    const char* solution; // the expected shortest solution, or "unsolvable"
};

TEST(LevelSolver, TapsAndBlockers) {
    const SolveCase cases[] = {
        {"free way", Board().Capybara(2, {2, 0}, 90), "tap 0"},
        {"a capybara far ahead goes first", Board().Capybara(2, {2, 0}, 90).Capybara(2, {2, 3}, 30), "tap 1, tap 0"},
        // The stone three cells ahead leaves room to turn; a fixed facing leaves none.
        {"a stone far ahead forces a turn", Board().Capybara(2, {2, 1}, 90).Stone({2, 4}), "turn 0 to 150° (runs)"},
        {"a fixed facing cannot turn away from a stone", Board().Capybara(2, {2, 1}, 90).Stone({2, 4}).Fixed(0),
         "unsolvable"},
        // 90° and 150° lead into stones, so the drag goes on to 210°: still one gesture.
        {"one drag passes several directions", Board().Capybara(2, {4, 1}, 90).Stone({4, 4}).Stone({0, 3}),
         "turn 0 to 210° (runs)"},
    };
    for (const SolveCase& c : cases) {
        const std::string got = Solution(c.board.Solve());
        if (std::string(c.solution) == "unsolvable") {
            EXPECT_EQ(got.rfind("unsolvable", 0), 0u) << c.name << ": " << got;
        } else {
            EXPECT_EQ(got, c.solution) << c.name;
        }
    }
}

TEST(LevelSolver, KeysOpenLocks) {
    // Both ways are free; the lock alone holds capybara 0 back.
    const Board open = Board().Capybara(2, {0, 0}, 90).Capybara(2, {4, 0}, 90).Key(1, 0);
    EXPECT_EQ(Solution(open.Solve()), "tap 1, tap 0");
    EXPECT_EQ(open.Solve().freeAtStart, 1);
    // A locked capybara cannot be turned either: 0 faces a stone and waits for its key.
    const Board turnAfterKey = Board().Capybara(2, {2, 1}, 90).Stone({2, 4}).Capybara(2, {4, 0}, 90).Key(1, 0);
    EXPECT_EQ(Solution(turnAfterKey.Solve()), "tap 1, turn 0 to 150° (runs)");
    // A chain: 2 opens 1, whose key opens 0 (a locked carrier has one picture index for both).
    const Board chain =
        Board().Capybara(2, {0, 0}, 90).Capybara(2, {2, 0}, 90).Capybara(2, {4, 0}, 90).Key(1, 0).Key(2, 1);
    EXPECT_EQ(Solution(chain.Solve()), "tap 2, tap 1, tap 0");
    // A key carrier that can never leave keeps its lock shut.
    const Board stuck = Board().Capybara(2, {0, 0}, 90).Capybara(2, {4, 1}, 90).Stone({4, 4}).Fixed(1).Key(1, 0);
    EXPECT_EQ(Solution(stuck.Solve()).rfind("unsolvable", 0), 0u);
}

TEST(LevelSolver, TurningNeedsTheWholeSweepFree) {
    const BoardShape shape{5, 5, true};
    // The cell a steps along 90° and then one along 150° (or 30°) from (2, 0): inside the wedge
    // a size-3 capybara facing 90° sweeps on its way to 150° (or 30°).
    const CellData towards150 = LatticeStep(shape, LatticeStep(shape, {2, 0}, 1, 1), 2, 1);
    const CellData towards30 = LatticeStep(shape, LatticeStep(shape, {2, 0}, 1, 1), 0, 1);
    const SolveCase cases[] = {
        // Two capybaras facing each other in column 0; the only way out is a turn to the right.
        {"a gap ahead leaves room to turn", Board().Capybara(2, {0, 0}, 90).Capybara(2, {0, 4}, 270),
         "turn 0 to 30° clockwise (runs), tap 1"},
        // Nose to nose: turning away from what lies ahead sweeps nothing of it.
        {"nose to nose, a turn away", Board().Capybara(2, {0, 0}, 90).Capybara(2, {0, 3}, 270),
         "turn 0 to 30° clockwise (runs), tap 1"},
        {"a locked cell is never an end cell", Board().Capybara(2, {0, 0}, 90).Capybara(2, {0, 4}, 270).Locked({1, 0}),
         "turn 1 to 330° (runs), tap 0"},
        {"both end cells locked",
         Board().Capybara(2, {0, 0}, 90).Capybara(2, {0, 4}, 270).Locked({1, 0}).Locked({1, 3}), "unsolvable"},
        // Capybara 0 faces a stone; both new runs are free, but a stone between 90° and 150° is
        // swept on the way, so only the turn to the right remains.
        {"the sweep between two directions", Board().Capybara(3, {2, 0}, 90).Stone({2, 4}).Stone(towards150),
         "turn 0 to 30° clockwise (runs)"},
        {"both sweeps blocked", Board().Capybara(3, {2, 0}, 90).Stone({2, 4}).Stone(towards150).Stone(towards30),
         "unsolvable"},
    };
    for (const SolveCase& c : cases) {
        const std::string got = Solution(c.board.Solve());
        if (std::string(c.solution) == "unsolvable") {
            EXPECT_EQ(got.rfind("unsolvable", 0), 0u) << c.name << ": " << got;
        } else {
            EXPECT_EQ(got, c.solution) << c.name;
        }
    }
}

TEST(LevelSolver, FindsATurnThatOnlyMakesRoom) {
    const std::optional<std::string> text = ReadTextFile(std::string(CAPY_TEST_DATA_DIR) + "/repositioning_turn.json");
    ASSERT_TRUE(text.has_value());
    const LevelAssetResult parsed = ParseLevelAsset(*text, "repositioning_turn.json");
    ASSERT_TRUE(parsed.Ok()) << parsed.Error();
    const SolverResult result = SolveLevel(parsed.asset->levelData);
    ASSERT_TRUE(result.solved) << result.problem;
    EXPECT_EQ(result.turns, 1);
    // Every capybara leaves with one gesture, plus the turn that makes room.
    EXPECT_EQ(result.moves.size(), parsed.asset->levelData.characterDatas.size() + 1);
    int repositioning = 0;
    for (const Move& move : result.moves) repositioning += (move.IsTurn() && !move.runs) ? 1 : 0;
    EXPECT_EQ(repositioning, 1);

    LevelData tapsOnly = parsed.asset->levelData;
    for (CharacterData& c : tapsOnly.characterDatas) c.isLockDirection = true;
    EXPECT_FALSE(SolveLevel(tapsOnly).solved);
}

TEST(LevelSolver, GivesUpAtTheStateLimit) {
    const std::optional<std::string> text = ReadTextFile(std::string(CAPY_TEST_DATA_DIR) + "/repositioning_turn.json");
    ASSERT_TRUE(text.has_value());
    SolverOptions options;
    options.maxStates = 1;
    const SolverResult result = SolveLevel(ParseLevelAsset(*text, "x").asset->levelData, options);
    EXPECT_FALSE(result.solved);
    EXPECT_TRUE(result.gaveUp);
    EXPECT_NE(result.problem.find("gave up"), std::string::npos);
}

TEST(LevelSolver, RefusesABrokenRecord) {
    Board board = Board().Capybara(2, {2, 0}, 90);
    board.level.characterDatas[0].endCell = CellData(2, 9);
    const SolverResult result = SolveLevel(board.level);
    EXPECT_FALSE(result.solved);
    EXPECT_NE(result.problem.find("the record is broken: level: levelData.characterDatas[0].endCell.idY"),
              std::string::npos)
        << result.problem;
}

TEST(LevelSolver, DescribesMoves) {
    EXPECT_EQ(DescribeMove({3, 0, 0, true}), "tap 3");
    EXPECT_EQ(DescribeMove({1, 1, 1, false}), "turn 1 to 90°");
    EXPECT_EQ(DescribeMove({1, 5, -1, true}), "turn 1 to 330° clockwise (runs)");
}

} // namespace
} // namespace capy

namespace capy {
namespace {

// The largest board a record may hold, full of capybaras: their facings and locks all count in
// the search's states, however many there are. Columns of pups face up, so each column leaves
// from the top down; the bottom pup of the first column waits for the key the last pup carries.
TEST(LevelSolver, SolvesTheLargestBoardsWithHundredsOfCapybaras) {
    for (int count : {43, 131, 300}) {
        SCOPED_TRACE(count);
        Board board;
        board.level = LevelData{30, 30, false, {}, {}, {}};
        for (int k = 0; k < count; ++k) board.Capybara(2, {k / 15, 2 * (k % 15)}, 90);
        board.Key(count - 1, 0);
        const SolverResult result = board.Solve();
        ASSERT_TRUE(result.solved) << result.problem;
        ASSERT_EQ(result.moves.size(), static_cast<size_t>(count));
        const auto at = [&](int capybara) {
            for (size_t i = 0; i < result.moves.size(); ++i)
                if (result.moves[i].character == capybara) return i;
            return result.moves.size();
        };
        EXPECT_LT(at(count - 1), at(0));
    }
}

} // namespace
} // namespace capy
