#pragma once
#include <cstdint>
#include <tuple>

#include "board/RecordField.h"
#include "util/GameConfig.h"

namespace capy {

/// One row of the level info table. The fields carry their type's name, so the types are
/// written qualified inside the struct.
struct LevelInfo {
    ::capy::eTypeLevel eTypeLevel = ::capy::eTypeLevel::Normal;
    int32_t coin = 0;
    ::capy::eTypeElement eTypeElement = ::capy::eTypeElement::None;

    LevelInfo() = default;
    /// Fills every field.
    LevelInfo(::capy::eTypeLevel eTypeLevel, int32_t coin, ::capy::eTypeElement eTypeElement)
        : eTypeLevel(eTypeLevel), coin(coin), eTypeElement(eTypeElement) {}
};

/// The stored fields of a row, in stored order (the enumerations as their integer values).
constexpr auto StoredFields(const LevelInfo&) {
    return std::tuple{RecordField{"eTypeLevel", &LevelInfo::eTypeLevel}, RecordField{"coin", &LevelInfo::coin},
                      RecordField{"eTypeElement", &LevelInfo::eTypeElement}};
}

} // namespace capy
