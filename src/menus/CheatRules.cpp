/*
 * Judges the text typed into the cheat screen and keeps no state: the password by its digest, the
 * level by a strict parse and a range test.
 */
#include "menus/CheatRules.h"

#include <charconv>
#include <string>

#include "util/Sha256.h"

#ifndef CAPY_CHEAT_DIGEST
#error "CAPY_CHEAT_DIGEST (the SHA-256 of the cheat password) is set by the build"
#endif

namespace capy {

bool IsCheatPassword(std::string_view typed) {
    const std::string digest = Sha256Hex(typed);
    const std::string_view expected = CAPY_CHEAT_DIGEST;
    if (digest.size() != expected.size()) return false;
    // Every digit is compared, so the time taken says nothing about how close a guess was.
    unsigned char differ = 0;
    for (std::size_t i = 0; i < digest.size(); ++i) differ |= static_cast<unsigned char>(digest[i] ^ expected[i]);
    return differ == 0;
}

std::optional<int> ReadCheatLevel(std::string_view text) {
    // Nine digits reach at most 999999999, which fits a 32-bit int, so the from_chars below cannot
    // overflow. Leading zeros pass: "007" gives 7.
    if (text.empty() || text.size() > 9) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    int level = 0;
    std::from_chars(text.data(), text.data() + text.size(), level);
    if (level < 1 || level > MAX_CHEAT_LEVEL) return std::nullopt;
    return level;
}

} // namespace capy
