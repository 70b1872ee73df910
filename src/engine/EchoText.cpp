/*
 * Makes a byte string printable in one pass, taking at each step either a whole UTF-8 character,
 * copied unchanged, or a single byte, replaced by an escape.
 */
#include "engine/EchoText.h"

namespace capy {

namespace {

// Length of the UTF-8 character starting at `at`, or 0 when the bytes there are not one.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
    else return 0;
    // Checked before the loop below, which would otherwise read past the end on a truncated
    // character.
    if (at + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return 0;
    return length;
}

std::string Escaped(unsigned char byte) {
    switch (byte) {
    case '\0': return "\\0";
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    default: {
        static constexpr char HEX[] = "0123456789ABCDEF";
        return std::string{'\\', 'x', HEX[byte >> 4], HEX[byte & 0xF]};
    }
    }
}

} // namespace

std::string EchoText(std::string_view text, std::size_t maxChars) {
    std::string out;
    std::size_t shown = 0; // characters written, an escape counting as its own characters
    std::size_t at = 0;
    while (at < text.size()) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const std::size_t length = byte < 0x20 || byte == 0x7F ? 0 : CharacterLength(text, at);
        const std::string piece = length == 0 ? Escaped(byte) : std::string(text.substr(at, length));
        const std::size_t width = length == 0 ? piece.size() : 1;
        // An escape is never split: with 58 of 60 shown, \x1B (4 wide) ends the loop, while \n (2
        // wide) still fits.
        if (shown + width > maxChars) break;
        out += piece;
        shown += width;
        at += length == 0 ? 1 : length;
    }
    // Bytes remain only after the break above; this suffix comes on top of maxChars.
    if (at < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

} // namespace capy
