#pragma once
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

#include "board/CellData.h"
#include "board/RecordField.h"

namespace capy {

/// One capybara of a level record. `id` names its template ("Gameplay/" + id), which fixes its
/// length in cells; it covers the straight run from `startCell` (pivot) to `endCell` (facing).
struct CharacterData {
    std::string id;
    CellData startCell;
    CellData endCell;
    bool isLockDirection = false;
    bool hasLocked = false;
    bool hasKey = false;
    int32_t idLinked = 0;        ///< key/lock picture index; a key and its lock share it
    int32_t characterLinked = 0; ///< index in `characterDatas`: the capybara opened, or the key carrier

    CharacterData() = default;
    /// Fills every field, `idLinked` before `characterLinked` as they are stored.
    CharacterData(std::string id, CellData startCell, CellData endCell, bool isLockDirection, bool hasLocked,
                  bool hasKey, int32_t idLinked, int32_t characterLinked)
        : id(std::move(id)), startCell(startCell), endCell(endCell), isLockDirection(isLockDirection),
          hasLocked(hasLocked), hasKey(hasKey), idLinked(idLinked), characterLinked(characterLinked) {}
};

/// The stored fields of a capybara, in stored order.
constexpr auto StoredFields(const CharacterData&) {
    using C = CharacterData;
    return std::tuple{RecordField{"id", &C::id},
                      RecordField{"startCell", &C::startCell},
                      RecordField{"endCell", &C::endCell},
                      RecordField{"isLockDirection", &C::isLockDirection},
                      RecordField{"hasLocked", &C::hasLocked},
                      RecordField{"hasKey", &C::hasKey},
                      RecordField{"idLinked", &C::idLinked},
                      RecordField{"characterLinked", &C::characterLinked}};
}

} // namespace capy
