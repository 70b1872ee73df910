#pragma once
#include <string>

namespace capy {

/// The three boosters; the values are stored and sent as event payloads. The profile counts
/// them, so they sit with it; the game's other enumerations are in GameConfig.h.
enum class eBooster { Freeze = 0, Shuffle = 1, Rocket = 2 };

/// The enumerator's name, e.g. "Freeze" (store keys, icon paths, analytics event names); the
/// empty name for a value outside the enumeration (a bad payload).
inline std::string EnumName(eBooster value) {
    switch (value) {
    case eBooster::Freeze: return "Freeze";
    case eBooster::Shuffle: return "Shuffle";
    case eBooster::Rocket: return "Rocket";
    }
    return {};
}

} // namespace capy
