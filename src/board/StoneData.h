#pragma once
#include <tuple>

#include "board/CellData.h"
#include "board/RecordField.h"

namespace capy {

/// One stone: the cell it stands on.
struct StoneData {
    CellData cell;

    StoneData() = default;
    /// Fills the only field.
    explicit StoneData(CellData cell) : cell(cell) {}
};

/// The stored fields of a stone.
constexpr auto StoredFields(const StoneData&) { return std::tuple{RecordField{"cell", &StoneData::cell}}; }

} // namespace capy
