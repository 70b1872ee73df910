#pragma once
#include <utility>
#include <vector>

#include "board/LevelInfo.h"

namespace capy {

/// Per-level information: entry i describes hand-made level i + 1.
struct LevelInfoTable {
  std::vector<LevelInfo> levelInfos;

  LevelInfoTable() = default;
  /// Fills the only field.
  explicit LevelInfoTable(std::vector<LevelInfo> levelInfos) : levelInfos(std::move(levelInfos)) {}
};

}  // namespace capy
