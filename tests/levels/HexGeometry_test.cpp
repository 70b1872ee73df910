/*
 * Checks the arithmetic that links cell addresses, board positions, directions and runs on a
 * hexagonal grid whose odd columns are one cell shorter or longer than the even ones. Hand-worked
 * tables pin column sizes and cell centres first. The later tests loop over the list SHAPES and
 * hold the functions against one another, so a wrong centre from CellLocalPosition shows up in the
 * step, run and point tests too. The tests share nothing but constants and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "board/HexGeometry.h"

namespace capy {
namespace {

struct ColumnCase {
    BoardShape shape;
    // One entry per column: the loop indexes this by x up to shape.width, so a shorter list would
    // be read past its end.
    std::vector<int> counts;
};

// Even columns hold height cells. Odd columns hold one fewer when the flag is true and one more
// when it is false, so height 5 gives 4 or 6.
TEST(HexGeometry, ColumnCellCountsFollowTheCentreFlag) {
    const ColumnCase cases[] = {
        {{5, 5, true}, {5, 4, 5, 4, 5}},
        {{5, 5, false}, {5, 6, 5, 6, 5}},
        {{6, 4, true}, {4, 3, 4, 3, 4, 3}},
        {{1, 7, false}, {7}},
    };
    for (const ColumnCase& c : cases) {
        for (int x = 0; x < c.shape.width; ++x) {
            EXPECT_EQ(ColumnCellCount(c.shape, x), c.counts[static_cast<size_t>(x)])
                << "width " << c.shape.width << " column " << x;
        }
        // Columns just outside the board count as empty rather than as an error.
        EXPECT_EQ(ColumnCellCount(c.shape, -1), 0);
        EXPECT_EQ(ColumnCellCount(c.shape, c.shape.width), 0);
    }
}

struct PositionCase {
    BoardShape shape;
    CellData cell;
    double x;
    double y;
};

TEST(HexGeometry, CellPositionsForOddAndEvenSizes) {
    const double c = HEX_COLUMN_SPACING;
    // A column is centred on y = 0 with a pitch of 0.92, so 5 cells start at -2 * 0.92 = -1.84 and
    // 4 cells at -1.5 * 0.92 = -1.38. Across, x is (idX - width / 2) * c with whole-number
    // division: width 6 puts column 3 at 0 and column 0 at -3c.
    const PositionCase cases[] = {
        // Odd width and height: the board is centred on the origin.
        {{5, 5, true}, {0, 0}, -2 * c, -1.84},
        {{5, 5, true}, {1, 0}, -c, -1.38},
        {{5, 5, true}, {2, 2}, 0.0, 0.0},
        {{5, 5, false}, {1, 0}, -c, -2.30},
        {{5, 5, false}, {3, 5}, c, 2.30},
        // Even height: even columns start half a pitch higher.
        {{5, 6, false}, {4, 2}, 2 * c, -0.46},
        {{5, 6, false}, {1, 2}, -c, -0.92},
        {{5, 6, true}, {1, 0}, -c, -1.84},
        // Even width: the centre sits half a column left of x = 0.
        {{6, 6, false}, {0, 0}, -3 * c, -2.30},
        {{6, 6, false}, {3, 3}, 0.0, 0.0},
        {{6, 6, false}, {5, 6}, 2 * c, 2.76},
    };
    for (const PositionCase& p : cases) {
        const BoardPoint at = CellLocalPosition(p.shape, p.cell);
        EXPECT_NEAR(at.x, p.x, 1e-6) << p.shape.width << "x" << p.shape.height << " cell " << p.cell.idX << ","
                                     << p.cell.idY;
        EXPECT_NEAR(at.y, p.y, 1e-6) << p.shape.width << "x" << p.shape.height << " cell " << p.cell.idX << ","
                                     << p.cell.idY;
    }
}

// Mixes odd and even widths and heights with both flag values, since the centring differs between
// them.
const BoardShape SHAPES[] = {{5, 5, true}, {5, 5, false}, {6, 6, false}, {6, 7, true}, {9, 11, false}, {14, 14, true}};

TEST(HexGeometry, EveryColumnIsCentredVertically) {
    for (const BoardShape& shape : SHAPES) {
        for (int x = 0; x < shape.width; ++x) {
            const double low = CellLocalPosition(shape, {x, 0}).y;
            const double high = CellLocalPosition(shape, {x, ColumnCellCount(shape, x) - 1}).y;
            EXPECT_NEAR(low + high, 0.0, 1e-6) << shape.width << "x" << shape.height << " column " << x;
        }
    }
}

// The steps run off the edge from border cells. LatticeStep and CellLocalPosition must therefore
// carry the grid on beyond the board, even into negative columns, where ColumnCellCount gives 0.
TEST(HexGeometry, StepsMoveOnePitchAlongTheirAngle) {
    for (const BoardShape& shape : SHAPES) {
        for (int x = 0; x < shape.width; ++x) {
            for (int y = 0; y < ColumnCellCount(shape, x); ++y) {
                for (int d = 0; d < HEX_DIRECTION_COUNT; ++d) {
                    const BoardPoint from = CellLocalPosition(shape, {x, y});
                    const BoardPoint to = CellLocalPosition(shape, LatticeStep(shape, {x, y}, d));
                    const BoardPoint u = DirectionVector(d);
                    ASSERT_NEAR(to.x - from.x, GameConfig::SPACE_CELL * u.x, 1e-6);
                    ASSERT_NEAR(to.y - from.y, GameConfig::SPACE_CELL * u.y, 1e-6);
                    const std::optional<CellData> neighbour = Neighbour(shape, {x, y}, d);
                    // Neighbour differs from LatticeStep in that it comes back empty when the step
                    // leaves the board.
                    EXPECT_EQ(neighbour.has_value(), IsOnBoard(shape, LatticeStep(shape, {x, y}, d)));
                    const std::optional<HexRun> back = RunBetween(shape, LatticeStep(shape, {x, y}, d, 3), {x, y});
                    ASSERT_TRUE(back.has_value());
                    // The way back points the opposite way, three directions on: after going 4
                    // (270°) it is (4 + 3) % 6 = 1 (90°).
                    EXPECT_EQ(back->direction, (d + 3) % HEX_DIRECTION_COUNT);
                    EXPECT_EQ(back->steps, 3);
                }
            }
        }
    }
}

TEST(HexGeometry, RunsOnlyAlongTheSixLines) {
    const BoardShape shape{5, 5, true};
    // A cell has no run to itself, because zero steps have no direction.
    EXPECT_FALSE(RunBetween(shape, {2, 2}, {2, 2}).has_value());
    EXPECT_FALSE(RunBetween(shape, {2, 0}, {3, 1}).has_value()); // a knight's move
    EXPECT_FALSE(RunBetween(shape, {0, 2}, {2, 2}).has_value()); // straight across: 0°, not a grid line
    const std::optional<HexRun> up = RunBetween(shape, {2, 0}, {2, 2});
    ASSERT_TRUE(up.has_value());
    EXPECT_EQ(up->direction, 1);
    EXPECT_EQ(up->steps, 2);
}

// Positions alone tell the same runs as addresses and their board's shape.
TEST(HexGeometry, PositionsTellTheRunsThatAddressesTell) {
    for (const BoardShape& shape : SHAPES) {
        for (int x = 0; x < shape.width; ++x) {
            for (int y = 0; y < ColumnCellCount(shape, x); ++y) {
                for (int tx = 0; tx < shape.width; ++tx) {
                    for (int ty = 0; ty < ColumnCellCount(shape, tx); ++ty) {
                        const BoardPoint a = CellLocalPosition(shape, {x, y});
                        const BoardPoint b = CellLocalPosition(shape, {tx, ty});
                        // Positions as the game stores them, in float.
                        const std::optional<HexRun> byPosition =
                            RunBetweenPositions({static_cast<float>(a.x), static_cast<float>(a.y)},
                                                {static_cast<float>(b.x), static_cast<float>(b.y)});
                        const std::optional<HexRun> byAddress = RunBetween(shape, {x, y}, {tx, ty});
                        // Both must agree on whether there is a run before either result is read.
                        // Float rounding shifts the positions slightly, so RunBetweenPositions has
                        // to allow some tolerance.
                        ASSERT_EQ(byPosition.has_value(), byAddress.has_value())
                            << x << "," << y << " to " << tx << "," << ty;
                        if (!byAddress) continue;
                        EXPECT_EQ(byPosition->direction, byAddress->direction);
                        EXPECT_EQ(byPosition->steps, byAddress->steps);
                    }
                }
            }
        }
    }
    // The direction fits 90°, but 1.0 is about 1.09 pitches of 0.92, so the tolerance must not
    // round it to one step.
    EXPECT_FALSE(RunBetweenPositions({0, 0}, {0, 1.0}).has_value()) << "between two cells of a column";
}

TEST(HexGeometry, PointsFindTheirCell) {
    for (const BoardShape& shape : SHAPES) {
        for (int x = 0; x < shape.width; ++x) {
            for (int y = 0; y < ColumnCellCount(shape, x); ++y) {
                // The shift below is about 0.36 long, less than the 0.46 from a cell's centre to
                // its nearest edge, so it stays inside whichever way it points.
                BoardPoint p = CellLocalPosition(shape, {x, y});
                p.x += 0.2; // still inside the hexagon
                p.y -= 0.3;
                EXPECT_EQ(CellAtPoint(shape, p), std::optional<CellData>(CellData(x, y)));
            }
        }
    }
    const BoardShape shape{5, 5, true};
    EXPECT_FALSE(CellAtPoint(shape, {0.0, 2.5}).has_value());  // above the centre column
    EXPECT_FALSE(CellAtPoint(shape, {-2.2, 0.0}).has_value()); // left of the board
    // The top cell's centre is at y = 1.84, 0.66 below the point. A reach of 1.0 finds it and 0.5
    // does not, so the reach is measured to the centre, not to the edge.
    EXPECT_EQ(CellNearPoint(shape, {0.0, 2.5}, 1.0), std::optional<CellData>(CellData(2, 4)));
    EXPECT_FALSE(CellNearPoint(shape, {0.0, 2.5}, 0.5).has_value());
}

// Direction d lies at 30 + 60 * d degrees, and whole turns are taken off first: -150 is 210,
// direction 3, and 390 is 30, direction 0. Angles between directions give nothing instead of
// snapping to the nearest one.
TEST(HexGeometry, AnglesNameDirections) {
    EXPECT_EQ(DirectionOfAngle(90), std::optional<int>(1));
    EXPECT_EQ(DirectionOfAngle(-90), std::optional<int>(4));
    EXPECT_EQ(DirectionOfAngle(-150), std::optional<int>(3));
    EXPECT_EQ(DirectionOfAngle(390), std::optional<int>(0));
    EXPECT_FALSE(DirectionOfAngle(0).has_value());
    EXPECT_FALSE(DirectionOfAngle(45).has_value());
}

} // namespace
} // namespace capy
