#pragma once
#include <string>

#include "profile/eBooster.h"

namespace capy {

/// Constants of the game.
struct GameConfig {
    /// Cell pitch in world units: centre to centre of neighbouring cells.
    static constexpr double SPACE_CELL = 0.92;
    /// The first level each booster can be used on.
    static constexpr int LEVEL_UNLOCK_BOOSTER_FREEZE = 5;
    static constexpr int LEVEL_UNLOCK_BOOSTER_SHUFFLE = 9;
    static constexpr int LEVEL_UNLOCK_BOOSTER_ROCKET = 13;
};

/// How hard a level is.
enum class eTypeLevel { Normal = 0, Hard = 1, SuperHard = 2 };

/// The board elements a level can introduce.
enum class eTypeElement { None = 0, KeyAndLock = 1, LockedCell = 2, Stone = 3, LockDirection = 4 };

/// Reward items.
enum class eSystemItemType { Coin = 0, Ticket = 1, ScrewDrive = 2, Bomb = 3, Hint = 4, Undo = 5 };

// Enumerator names are used as text in store keys, icon paths and analytics event names.
// A value outside the enumeration (a bad payload) has the empty name.

/// The enumerator's name, e.g. "SuperHard".
inline std::string EnumName(eTypeLevel value) {
    switch (value) {
    case eTypeLevel::Normal: return "Normal";
    case eTypeLevel::Hard: return "Hard";
    case eTypeLevel::SuperHard: return "SuperHard";
    }
    return {};
}

/// The enumerator's name, e.g. "KeyAndLock".
inline std::string EnumName(eTypeElement value) {
    switch (value) {
    case eTypeElement::None: return "None";
    case eTypeElement::KeyAndLock: return "KeyAndLock";
    case eTypeElement::LockedCell: return "LockedCell";
    case eTypeElement::Stone: return "Stone";
    case eTypeElement::LockDirection: return "LockDirection";
    }
    return {};
}

/// The enumerator's name, e.g. "ScrewDrive".
inline std::string EnumName(eSystemItemType value) {
    switch (value) {
    case eSystemItemType::Coin: return "Coin";
    case eSystemItemType::Ticket: return "Ticket";
    case eSystemItemType::ScrewDrive: return "ScrewDrive";
    case eSystemItemType::Bomb: return "Bomb";
    case eSystemItemType::Hint: return "Hint";
    case eSystemItemType::Undo: return "Undo";
    }
    return {};
}

} // namespace capy
