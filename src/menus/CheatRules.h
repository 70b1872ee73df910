#pragma once
#include <optional>
#include <string_view>

namespace capy {

// The developer cheat screen's checks, apart from the screen that asks them.

/// The highest level the cheat screen goes to. Past level 40 every number plays a drawn
/// hand-made level, so the bound only keeps the level arithmetic (next level, best level) far
/// from overflowing.
inline constexpr int MAX_CHEAT_LEVEL = 9999;

/// Whether `typed` is the build's cheat password: the whole text, letter case included. The
/// build holds only the password's SHA-256 digest.
bool IsCheatPassword(std::string_view typed);

/// The level the text of the level field asks for: a whole decimal number (digits only,
/// nothing around them) from 1 to MAX_CHEAT_LEVEL. None for any other text, so that no level
/// without an asset is ever asked for.
std::optional<int> ReadCheatLevel(std::string_view text);

} // namespace capy
