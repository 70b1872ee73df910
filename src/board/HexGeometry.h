#pragma once
#include <cstdint>
#include <optional>

#include "board/CellData.h"
#include "util/GameConfig.h"

namespace capy {

/// The three numbers that fix a board's cells.
struct BoardShape {
    int32_t width = 0;
    int32_t height = 0;
    bool isCenterHighest = false;
};

/// A point in board-local (= world) units.
struct BoardPoint {
    double x = 0.0;
    double y = 0.0;
};

/// One of the six grid directions and a number of cell steps along it.
struct HexRun {
    int direction = 0;
    int steps = 0;
};

inline constexpr double HEX_COLUMN_SPACING = 0.7967434; // SPACE_CELL * sqrt(3) / 2
/// Odd and even columns are offset by half a pitch.
inline constexpr double HEX_HALF_PITCH = GameConfig::SPACE_CELL / 2;
/// Directions are numbered 0..5 for 30°, 90°, 150°, 210°, 270°, 330°.
inline constexpr int HEX_DIRECTION_COUNT = 6;

/// Number of cells of column `idX`; 0 for a column outside the board.
int ColumnCellCount(const BoardShape& shape, int32_t idX);

/// True when the address names an existing cell.
bool IsOnBoard(const BoardShape& shape, CellData cell);

/// Local position of a cell's centre. Defined for any address, on the board or not, so that
/// lines can be followed past the board's edge.
BoardPoint CellLocalPosition(const BoardShape& shape, CellData cell);

/// Angle of a direction in degrees (30 + 60 * direction).
int DirectionAngle(int direction);

/// Unit vector of a direction.
BoardPoint DirectionVector(int direction);

/// The direction whose angle is `degrees` (any multiple of 60 plus 30, any turn count), if any.
std::optional<int> DirectionOfAngle(int degrees);

/// The address `steps` cells away along `direction`; may lie off the board.
CellData LatticeStep(const BoardShape& shape, CellData cell, int direction, int steps = 1);

/// The neighbouring cell along `direction`, or none at the board's edge.
std::optional<CellData> Neighbour(const BoardShape& shape, CellData cell, int direction);

/// The board cell whose hexagon contains the point, or none when the point is off the board.
std::optional<CellData> CellAtPoint(const BoardShape& shape, BoardPoint point);

/// The board cell whose centre is nearest to the point, if it is within `maxDistance`.
std::optional<CellData> CellNearPoint(const BoardShape& shape, BoardPoint point, double maxDistance);

/// Direction and step count from `from` to `to` when both lie on one grid line and differ.
std::optional<HexRun> RunBetween(const BoardShape& shape, CellData from, CellData to);

/// The same for two cell centres given by their local positions (float-accurate), so that a
/// piece can tell without the board's shape; none when either point is off the lattice of the other.
std::optional<HexRun> RunBetweenPositions(BoardPoint from, BoardPoint to);

} // namespace capy
