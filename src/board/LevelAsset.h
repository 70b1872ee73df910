#pragma once
#include <utility>

#include "board/LevelData.h"

namespace capy {

/// One stored level, at resource path "Levels/" + level number.
struct LevelAsset {
  LevelData levelData;

  LevelAsset() = default;
  /// Fills the only field.
  explicit LevelAsset(LevelData levelData) : levelData(std::move(levelData)) {}
};

}  // namespace capy
