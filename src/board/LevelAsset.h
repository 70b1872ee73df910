#pragma once
#include <tuple>
#include <utility>

#include "board/LevelData.h"
#include "board/RecordField.h"

namespace capy {

/// One stored level, at resource path "Levels/" + level number.
struct LevelAsset {
    LevelData levelData;

    LevelAsset() = default;
    /// Fills the only field.
    explicit LevelAsset(LevelData levelData) : levelData(std::move(levelData)) {}
};

/// The stored field of a level asset: the board, one field a line.
constexpr auto StoredFields(const LevelAsset&) {
    return std::tuple{RecordField{"levelData", &LevelAsset::levelData, true}};
}

} // namespace capy
