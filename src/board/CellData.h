#pragma once
#include <cstdint>

namespace capy {

/// Address of one board cell: column `idX` (0 = leftmost), `idY` within the column (0 = lowest).
struct CellData {
  int32_t idX = 0;
  int32_t idY = 0;

  CellData() = default;
  /// Fills both fields.
  CellData(int32_t idX, int32_t idY) : idX(idX), idY(idY) {}

  bool operator==(const CellData&) const = default;
};

}  // namespace capy
