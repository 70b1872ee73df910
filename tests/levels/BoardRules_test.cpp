/*
 * Checks which turns and runs a hexagonal board allows, what blocks the others, and how moves are
 * written as replay lines. A level is built by hand or at random and must pass ValidateLevelData
 * before BoardRules is made from it. Initial then gives a position, which the run and move queries
 * take directly, while the sweep queries take the occupancy that Occupy derives from it. Apply
 * returns the position after a move, so one start can be tried with many moves. The replay line
 * test needs no board.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "board/BoardRules.h"
#include "board/HexGeometry.h"
#include "board/LevelValidation.h"

namespace capy {
namespace {

// A 9 x 9 board (columns of 9 and 8 cells) with one capybara under test at (4, 3).
struct Board {
    LevelData level{9, 9, true, {}, {}, {}};
    BoardShape Shape() const { return {level.width, level.height, level.isCenterHighest}; }

    // Capybaras are numbered in the order of these calls, and the tests refer to them by that
    // index. The angle must be one that DirectionOfAngle knows, because its result is dereferenced
    // unchecked.
    Board& Capybara(int size, CellData start, int angle) {
        // The start cell counts towards the size, so a capybara of size 2 ends one step from its
        // start.
        const CellData end = LatticeStep(Shape(), start, *DirectionOfAngle(angle), size - 1);
        level.characterDatas.emplace_back("Character" + std::to_string(size), start, end, false, false, false, 0, 0);
        return *this;
    }
    Board& Stone(CellData cell) {
        level.stoneDatas.emplace_back(cell);
        return *this;
    }
    // The cell `a` steps along `d1` and then `b` along `d2` from `from`.
    CellData At(CellData from, int d1, int a, int d2 = 0, int b = 0) const {
        return LatticeStep(Shape(), LatticeStep(Shape(), from, d1, a), d2, b);
    }
};

const CellData PIVOT{4, 3};

// Capybara 0 faces 90° (direction 1) from PIVOT; a stone at a cell of the wedge towards 150°
// (direction 2) blocks that step and nothing else.
TEST(BoardRules, ATurnSweepsTheWedgeBetweenTwoLinesWithinHalfACellPastTheTip) {
    // A body of size n has its tip n - 1 steps from the pivot and sweeps up to n - 0.5. A cell a
    // steps along one line and b along the next, 60° apart, lies at the root of a² + ab + b². For
    // size 4, (2, 2) is at 3.46, within 3.5, and blocks; for size 5, (4, 1) is at 4.58, beyond
    // 4.5, and does not.
    struct Case {
        const char* name;
        int size;
        int a, b; // the stone at a steps along 90° then b along 150°
        bool blocksTheStep;
    };
    const Case cases[] = {
        {"the new line itself", 2, 0, 1, true},
        {"the cell ahead of the tip", 2, 2, 0, false},
        {"between the lines, size 2", 2, 1, 1, false},
        {"between the lines, size 3", 3, 1, 1, true},
        {"past the tip's arc, size 3", 3, 2, 1, false},
        {"the arc's bulge, size 4", 4, 2, 2, true},
        {"the arc's bulge, size 5", 5, 3, 2, true},
        {"beyond the bulge, size 5", 5, 4, 1, false},
    };
    for (const Case& c : cases) {
        Board board;
        board.Capybara(c.size, PIVOT, 90).Stone(board.At(PIVOT, 1, c.a, 2, c.b));
        ASSERT_TRUE(ValidateLevelData(board.level, "t").empty()) << c.name;
        const BoardRules rules(board.level);
        const BoardPosition start = rules.Initial();
        const BoardRules::Occupancy taken = rules.Occupy(start);
        // The arguments after the occupancy are the capybara, its facing and the side: 1 turns
        // counterclockwise, here from 90° to 150°, and -1 turns clockwise.
        EXPECT_EQ(!rules.CanSweep(taken, 0, 1, 1), c.blocksTheStep) << c.name;
        EXPECT_TRUE(rules.CanSweep(taken, 0, 1, -1)) << c.name << ": the other way is clear";
        if (c.blocksTheStep) {
            const std::optional<Blocker> blocker = rules.SweepBlocker(taken, 0, 1, 1);
            ASSERT_TRUE(blocker) << c.name;
            EXPECT_EQ(blocker->kind, Blocker::eKind::Stone) << c.name;
        }
    }
}

// What a refusal lights: a tap's cells from the capybara to what stops it (none when its way is
// free), and a refused turn's cells in the order the body meets them, up to the blocker.
TEST(BoardRules, TheCellsARefusalLightsEndAtTheBlocker) {
    // Counted from PIVOT along 90°, capybara 0 covers steps 0 and 1, step 2 is empty, and capybara
    // 1 covers steps 3 and 4.
    Board board;
    // Capybara 1 lies two cells past capybara 0's tip; a stone sits on 0's line at 150 degrees.
    board.Capybara(2, PIVOT, 90).Capybara(2, board.At(PIVOT, 1, 3), 90).Stone(board.At(PIVOT, 2, 1));
    ASSERT_TRUE(ValidateLevelData(board.level, "t").empty());
    const BoardRules rules(board.level);
    const BoardPosition start = rules.Initial();

    const std::vector<CellData> tap = rules.BlockedLine(start, 0);
    ASSERT_EQ(tap.size(), 2u) << "the empty cell between them, then the blocker's";
    EXPECT_EQ(tap.back(), board.At(PIVOT, 1, 3));
    EXPECT_EQ(tap.front(), rules.LineAhead(0, 1).front());
    EXPECT_TRUE(rules.BlockedLine(start, 1).empty()) << "capybara 1's way is free";

    const BoardRules::Occupancy taken = rules.Occupy(start);
    const std::vector<CellData> turn = rules.SweptToBlocker(taken, 0, 1, 1);
    ASSERT_FALSE(turn.empty());
    EXPECT_EQ(turn.back(), rules.SweepBlocker(taken, 0, 1, 1)->cell);
    EXPECT_TRUE(rules.SweptToBlocker(taken, 0, 1, -1).empty()) << "clockwise the sweep is clear";
}

TEST(BoardRules, RunsNeedTheWholeLineAheadAndKeysOpenLocks) {
    Board board;
    // Capybara 0 covers (4, 3) and (4, 4), and capybara 1 covers (4, 6) and (4, 7) on the same
    // column. Capybara 2 faces the other way with its tip at the board's edge, so its run is free
    // from the start.
    board.Capybara(2, PIVOT, 90).Capybara(2, {4, 6}, 90).Capybara(2, {0, 1}, 270);
    // This reference points into the vector, so no capybara may be added while it is in use.
    CharacterData& carrier = board.level.characterDatas[2];
    carrier.hasKey = true;
    // The link is set from both ends by index: the carrier names the locked capybara, and that one
    // names the carrier.
    carrier.characterLinked = 1;
    board.level.characterDatas[1].hasLocked = true;
    board.level.characterDatas[1].characterLinked = 2;
    ASSERT_TRUE(ValidateLevelData(board.level, "t").empty());
    const BoardRules rules(board.level);
    BoardPosition position = rules.Initial();
    EXPECT_FALSE(rules.CanRun(position, 0)) << "capybara 1 lies far ahead, on the line";
    EXPECT_EQ(rules.CapybaraAhead(position, 0)->capybara, 1);
    EXPECT_FALSE(rules.CanRun(position, 1)) << "locked";
    EXPECT_TRUE(rules.Turns(position, 1).empty()) << "a locked capybara is not picked up";
    ASSERT_TRUE(rules.CanRun(position, 2));
    // Side 0 makes this a tap: the capybara keeps its facing and runs.
    position = rules.Apply(position, {2, position.Facing(2), 0, true});
    EXPECT_TRUE(position.IsEscaped(2));
    EXPECT_FALSE(position.IsLocked(1)) << "the key's run opens the lock";
    EXPECT_TRUE(rules.CanRun(position, 1));
}

// On random boards every turn can be turned back, and a capybara leaving never takes a move away
// from the others: what makes every position reachable from a solvable start solvable.
TEST(BoardRules, EveryTurnTurnsBackAndLeavingOnlyFreesSpace) {
    // The fixed seed makes a failing board number reproducible with the same build.
    std::mt19937 random(7);
    int checkedTurns = 0;
    for (int board = 0; board < 300; ++board) {
        LevelData level{9, 9, board % 2 == 0, {}, {}, {}};
        const BoardShape shape{9, 9, level.isCenterHighest};
        std::vector<CellData> taken;
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
        for (int k = 0; k < 40; ++k) {
            const int size = pick(2, 5);
            // Starts stay within the shorter columns' 8 cells; the last cell of a 9-cell column
            // can still be reached by a body's later cells.
            const CellData start(pick(0, 8), pick(0, 7));
            const int dir = pick(0, 5);
            std::vector<CellData> run;
            // These steps may leave the board; the check below drops such a run before it is used.
            for (int s = 0; s < size; ++s) run.push_back(LatticeStep(shape, start, dir, s));
            bool fits = true;
            for (CellData c : run)
                fits = fits && IsOnBoard(shape, c) && std::find(taken.begin(), taken.end(), c) == taken.end();
            if (!fits) continue;
            // The whole run is reserved even if only its first cell becomes a stone, which leaves
            // some gaps for turns between the pieces.
            taken.insert(taken.end(), run.begin(), run.end());
            if (pick(0, 5) == 0) {
                level.stoneDatas.emplace_back(run.front());
                continue;
            }
            // Without locks, keys or fixed facings, only space decides whether a move is legal.
            level.characterDatas.emplace_back("Character" + std::to_string(size), start, run.back(), false, false, false,
                                              0, 0);
        }
        ASSERT_TRUE(ValidateLevelData(level, "t").empty());
        const BoardRules rules(level);
        const BoardPosition position = rules.Initial();
        const std::vector<Move> moves = rules.Moves(position);
        for (const Move& move : moves) {
            // Each move is applied to the initial position, not to the result of the move before.
            const BoardPosition after = rules.Apply(position, move);
            if (move.IsTurn() && !move.runs) {
                // Turning back means asking for the old facing by the opposite side: a turn from
                // direction 1 to 2 by side 1 is undone by facing 1, side -1.
                EXPECT_TRUE(rules.MakeMove(after, move.character, position.Facing(move.character), -move.side))
                    << "board " << board << ": " << FormatMove(move);
                ++checkedTurns;
            }
            // Every other move stays legal once someone has left (its runs may turn true).
            if (!move.runs) continue;
            for (const Move& other : moves) {
                if (other.character == move.character) continue;
                // The move is made anew because its runs flag depends on the position: it may
                // change from false to true once space is freed, but not from true to false.
                std::optional<Move> still = rules.MakeMove(after, other.character, other.facing, other.side);
                EXPECT_TRUE(still.has_value()) << "board " << board << ": " << FormatMove(other) << " after "
                                               << FormatMove(move);
                if (still && other.runs) {
                    EXPECT_TRUE(still->runs);
                }
            }
        }
    }
    // Guards against random boards so crowded that hardly a turn was tested.
    EXPECT_GT(checkedTurns, 300);
}

TEST(Move, ReadsAndWritesReplayLines) {
    struct Case {
        const char* text;
        std::optional<Move> move;
    };
    // The fields are capybara, facing, side and runs. A tap line carries no facing, so it reads as
    // -1 with side 0, and a turn without a side word reads as counterclockwise.
    const Case cases[] = {
        {"tap 3", Move{3, -1, 0, false}},
        {"turn 1 150", Move{1, 2, 1, false}},
        {"turn 1 150 ccw", Move{1, 2, 1, false}},
        {"turn 12 330 cw runs", Move{12, 5, -1, true}},
        {"turn 1 100", std::nullopt},
        {"turn 1", std::nullopt},
        {"tap -1", std::nullopt},
        {"hop 2", std::nullopt},
        {"turn 1 90 sideways", std::nullopt},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<Move> got = ParseMove(c.text, &error);
        EXPECT_EQ(got, c.move) << c.text;
        if (!c.move) {
            EXPECT_FALSE(error.empty()) << c.text;
        }
    }
    EXPECT_EQ(FormatMove({12, 5, -1, true}), "turn 12 330 cw runs");
    // Facing and runs are dropped when a tap is written, so reading the line back does not restore
    // them.
    EXPECT_EQ(FormatMove({3, 4, 0, true}), "tap 3");
    std::string error;
    // The comment and the blank line yield no moves, so four lines give two.
    EXPECT_EQ(ParseReplay("# level 7\ntap 2\n\nturn 1 90 cw\n")->size(), 2u);
    EXPECT_FALSE(ParseReplay("tap 2\nturn x\n", &error));
    // rfind from position 0 tests for a prefix; the bad turn is on the second line, counted from
    // 1.
    EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
}

} // namespace
} // namespace capy
