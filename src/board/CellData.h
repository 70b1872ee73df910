#pragma once
#include <cstdint>
#include <tuple>

#include "board/RecordField.h"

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

/// The stored fields of a cell address, in stored order.
constexpr auto StoredFields(const CellData&) {
    return std::tuple{RecordField{"idX", &CellData::idX}, RecordField{"idY", &CellData::idY}};
}

} // namespace capy
