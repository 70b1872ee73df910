#pragma once
#include "board/CellData.h"

namespace capy {

/// One stone: the cell it stands on.
struct StoneData {
  CellData cell;

  StoneData() = default;
  /// Fills the only field.
  explicit StoneData(CellData cell) : cell(cell) {}
};

}  // namespace capy
