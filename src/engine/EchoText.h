#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace capy {

/// How many characters of a text from outside (an id, a key, a value) a message repeats.
inline constexpr std::size_t ECHO_MAX_CHARS = 60;
/// Paths are kept whole up to the longest the system takes: the player may need to find the file.
inline constexpr std::size_t ECHO_MAX_PATH = 4096;

/// `text` fit to be repeated in a message: control characters, NUL and bytes that are not UTF-8
/// escaped (\n, \t, \0, \x1B), and past `maxChars` cut on a character boundary with its size
/// stated: `Charac... (52428800 bytes)`. A short, clean text comes back as it is.
std::string EchoText(std::string_view text, std::size_t maxChars = ECHO_MAX_CHARS);

} // namespace capy
