#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace capy {

/// The SHA-256 digest of `message` (FIPS 180-4), as 32 bytes.
std::array<std::uint8_t, 32> Sha256(std::string_view message);

/// The same digest as 64 lowercase hexadecimal digits, the form CMake's string(SHA256) writes.
std::string Sha256Hex(std::string_view message);

} // namespace capy
