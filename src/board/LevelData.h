#pragma once
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

#include "board/CellData.h"
#include "board/CharacterData.h"
#include "board/RecordField.h"
#include "board/StoneData.h"

namespace capy {

/// The board of one level. Even columns hold `height` cells; odd columns hold `height` - 1
/// (isCenterHighest, half a cell higher) or `height` + 1 (half a cell lower).
struct LevelData {
    int32_t width = 0;
    int32_t height = 0;
    bool isCenterHighest = false;
    std::vector<CellData> lockedCells;
    std::vector<StoneData> stoneDatas;
    std::vector<CharacterData> characterDatas; ///< position in the array = capybara index

    LevelData() = default;
    /// Fills every field.
    LevelData(int32_t width, int32_t height, bool isCenterHighest, std::vector<CellData> lockedCells,
              std::vector<StoneData> stoneDatas, std::vector<CharacterData> characterDatas)
        : width(width), height(height), isCenterHighest(isCenterHighest), lockedCells(std::move(lockedCells)),
          stoneDatas(std::move(stoneDatas)), characterDatas(std::move(characterDatas)) {}
};

/// The stored fields of a board, in stored order; the capybaras are written one a line.
constexpr auto StoredFields(const LevelData&) {
    using L = LevelData;
    return std::tuple{RecordField{"width", &L::width},
                      RecordField{"height", &L::height},
                      RecordField{"isCenterHighest", &L::isCenterHighest},
                      RecordField{"lockedCells", &L::lockedCells},
                      RecordField{"stoneDatas", &L::stoneDatas},
                      RecordField{"characterDatas", &L::characterDatas, true}};
}

} // namespace capy
