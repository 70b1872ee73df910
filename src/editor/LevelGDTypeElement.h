#pragma once
#include <string>

namespace capy::LevelGD {

/// The kinds of element the editor places.
enum class eTypeElement { Character = 0, CellLocked = 1, Stone = 2, None = 3 };

/// The enumerator's name ("Character"), also shown on the editor's label; "None" for any other value.
inline std::string EnumName(eTypeElement kind) {
    switch (kind) {
    case eTypeElement::Character: return "Character";
    case eTypeElement::CellLocked: return "CellLocked";
    case eTypeElement::Stone: return "Stone";
    default: return "None";
    }
}

} // namespace capy::LevelGD
