#pragma once
#include <tuple>
#include <utility>
#include <vector>

#include "board/LevelInfo.h"
#include "board/RecordField.h"

namespace capy {

/// Per-level information: entry i describes hand-made level i + 1.
struct LevelInfoTable {
    std::vector<LevelInfo> levelInfos;

    LevelInfoTable() = default;
    /// Fills the only field.
    explicit LevelInfoTable(std::vector<LevelInfo> levelInfos) : levelInfos(std::move(levelInfos)) {}
};

/// The stored field of the table.
constexpr auto StoredFields(const LevelInfoTable&) {
    return std::tuple{RecordField{"levelInfos", &LevelInfoTable::levelInfos}};
}

} // namespace capy
