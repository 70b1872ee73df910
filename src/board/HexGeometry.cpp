/*
 * Converts between cell addresses, local positions and straight runs on a hexagonal board whose
 * odd columns sit half a pitch off the even ones. Lattice moves go through half rows, where each
 * of the six directions has one fixed step whatever the column's parity, and are turned back into
 * idY at the end. Positions come from ColumnX and ColumnBase, and the point lookups compare
 * distances to those centres. The functions keep no state; addresses may leave the board until
 * IsOnBoard filters them.
 */
#include "board/HexGeometry.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace capy {
namespace {

// Compares with 0 rather than 1 because -1 % 2 is -1 in C++, and columns left of the board are
// valid input here.
bool IsOdd(int32_t idX) { return idX % 2 != 0; }

// Cells are addressed by half-pitch rows too: row = 2 * idY + offset, where the offset says how
// far the column's lowest cell sits above (+1) or below (-1) an even column's lowest cell.
int RowOffset(const BoardShape& shape, int32_t idX) {
    if (!IsOdd(idX)) return 0;
    return shape.isCenterHighest ? 1 : -1;
}

int HalfRow(const BoardShape& shape, CellData cell) { return 2 * cell.idY + RowOffset(shape, cell.idX); }

struct DirectionStep {
    int dx;
    int dRow;
};

// Indexed by direction number, so the order must match DirectionAngle. The opposite of direction d
// is (d + 3) % 6.
constexpr DirectionStep DIRECTION_STEPS[HEX_DIRECTION_COUNT] = {{1, 1}, {0, 2}, {-1, 1}, {-1, -1}, {0, -2}, {1, -1}};

double EvenColumnBase(const BoardShape& shape) {
    // The integer division centres the column on y = 0: height 5 starts 2 pitches below, while
    // height 4 starts 2 below and is raised by half a pitch to -1.5.
    double base = -static_cast<double>(shape.height / 2) * GameConfig::SPACE_CELL;
    if (shape.height % 2 == 0) base += HEX_HALF_PITCH;
    return base;
}

double ColumnBase(const BoardShape& shape, int32_t idX) {
    const double a = EvenColumnBase(shape);
    if (!IsOdd(idX)) return a;
    return shape.isCenterHighest ? a + HEX_HALF_PITCH : a - HEX_HALF_PITCH;
}

double ColumnX(const BoardShape& shape, int32_t idX) {
    // Column width / 2 lands on x = 0, so an even width is not symmetric: 6 columns run from -3 to
    // 2 spacings.
    return idX * HEX_COLUMN_SPACING - static_cast<double>(shape.width / 2) * HEX_COLUMN_SPACING;
}

double Distance(BoardPoint a, BoardPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A move of dx columns and dRow half rows, when it follows one grid line.
std::optional<HexRun> RunOfOffset(int dx, int dRow) {
    if (dx == 0 && dRow == 0) return std::nullopt;
    // Within a column a cell step is two half rows: dRow = -6 gives direction 4 and 3 steps.
    if (dx == 0) return HexRun{dRow > 0 ? 1 : 4, std::abs(dRow) / 2};
    // Every slanted step changes the column and the half row by one each, so unequal amounts lie
    // on no grid line.
    if (std::abs(dRow) != std::abs(dx)) return std::nullopt;
    int direction = 0;
    if (dx > 0) direction = dRow > 0 ? 0 : 5;
    else direction = dRow > 0 ? 2 : 3;
    return HexRun{direction, std::abs(dx)};
}

// How far a position may lie off the lattice, in columns or half rows: positions are floats.
constexpr double LATTICE_TOLERANCE = 1e-3;

// The lattice address nearest to the point, on the board or not.
CellData NearestLatticeCell(const BoardShape& shape, BoardPoint point) {
    const double column = (point.x - ColumnX(shape, 0)) / HEX_COLUMN_SPACING;
    // Tries four columns around the point, for example 1 to 4 when column is 2.4. Rounding to the
    // nearest column would not do, because near a hexagon's corner the closest centre can lie in
    // the next one.
    const int32_t first = static_cast<int32_t>(std::floor(column)) - 1;
    CellData best;
    double bestDistance = -1.0;
    for (int32_t idX = first; idX <= first + 3; ++idX) {
        const double rows = (point.y - ColumnBase(shape, idX)) / GameConfig::SPACE_CELL;
        const CellData candidate(idX, static_cast<int32_t>(std::lround(rows)));
        const double d = Distance(point, CellLocalPosition(shape, candidate));
        if (bestDistance < 0.0 || d < bestDistance) {
            best = candidate;
            bestDistance = d;
        }
    }
    return best;
}

} // namespace

int ColumnCellCount(const BoardShape& shape, int32_t idX) {
    if (idX < 0 || idX >= shape.width) return 0;
    if (!IsOdd(idX)) return shape.height;
    // Odd columns start half a pitch higher with one cell fewer, or half a pitch lower with one
    // more, so they stay centred like the even ones.
    return shape.isCenterHighest ? shape.height - 1 : shape.height + 1;
}

bool IsOnBoard(const BoardShape& shape, CellData cell) {
    return cell.idY >= 0 && cell.idY < ColumnCellCount(shape, cell.idX);
}

BoardPoint CellLocalPosition(const BoardShape& shape, CellData cell) {
    return {ColumnX(shape, cell.idX), ColumnBase(shape, cell.idX) + cell.idY * GameConfig::SPACE_CELL};
}

int DirectionAngle(int direction) { return 30 + 60 * direction; }

BoardPoint DirectionVector(int direction) {
    const double radians = DirectionAngle(direction) * std::numbers::pi / 180.0;
    return {std::cos(radians), std::sin(radians)};
}

std::optional<int> DirectionOfAngle(int degrees) {
    // Brings negative angles and extra turns into 0 to 359: -30 becomes 330, which is direction 5.
    const int normal = ((degrees % 360) + 360) % 360;
    if ((normal - 30) % 60 != 0) return std::nullopt;
    return (normal - 30) / 60;
}

CellData LatticeStep(const BoardShape& shape, CellData cell, int direction, int steps) {
    // The direction is not checked and must be 0 to 5.
    const DirectionStep step = DIRECTION_STEPS[direction];
    const int32_t idX = cell.idX + step.dx * steps;
    // With isCenterHighest, one step in direction 0 from (0, 2) goes from row 4 to 5, and (5 - 1)
    // / 2 gives (1, 2).
    const int row = HalfRow(shape, cell) + step.dRow * steps;
    // row - offset is always even: the parity of a half row follows the column's parity.
    return CellData(idX, (row - RowOffset(shape, idX)) / 2);
}

std::optional<CellData> Neighbour(const BoardShape& shape, CellData cell, int direction) {
    const CellData next = LatticeStep(shape, cell, direction);
    if (!IsOnBoard(shape, next)) return std::nullopt;
    return next;
}

std::optional<CellData> CellAtPoint(const BoardShape& shape, BoardPoint point) {
    // Searches the unbounded lattice first, so a point beyond the edge yields none instead of
    // snapping to a border cell.
    const CellData cell = NearestLatticeCell(shape, point);
    if (!IsOnBoard(shape, cell)) return std::nullopt;
    return cell;
}

std::optional<CellData> CellNearPoint(const BoardShape& shape, BoardPoint point, double maxDistance) {
    std::optional<CellData> best;
    // Starting at the limit makes maxDistance inclusive; on an exact tie the cell visited later
    // wins.
    double bestDistance = maxDistance;
    for (int32_t idX = 0; idX < shape.width; ++idX) {
        for (int32_t idY = 0; idY < ColumnCellCount(shape, idX); ++idY) {
            const CellData cell(idX, idY);
            const double d = Distance(point, CellLocalPosition(shape, cell));
            if (d <= bestDistance) {
                best = cell;
                bestDistance = d;
            }
        }
    }
    return best;
}

std::optional<HexRun> RunBetween(const BoardShape& shape, CellData from, CellData to) {
    return RunOfOffset(to.idX - from.idX, HalfRow(shape, to) - HalfRow(shape, from));
}

std::optional<HexRun> RunBetweenPositions(BoardPoint from, BoardPoint to) {
    const double columns = (to.x - from.x) / HEX_COLUMN_SPACING;
    const double halfRows = (to.y - from.y) / HEX_HALF_PITCH;
    const double dx = std::round(columns);
    const double dRow = std::round(halfRows);
    // Checked before the conversion to int, so that a point off the lattice is rejected rather
    // than rounded onto it.
    if (std::abs(columns - dx) > LATTICE_TOLERANCE || std::abs(halfRows - dRow) > LATTICE_TOLERANCE)
        return std::nullopt;
    // Cell centres differ by whole columns and by half rows of the columns' parity.
    const int x = static_cast<int>(dx);
    const int row = static_cast<int>(dRow);
    if ((x + row) % 2 != 0) return std::nullopt;
    return RunOfOffset(x, row);
}

} // namespace capy
