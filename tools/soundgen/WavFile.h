#pragma once

#include <filesystem>
#include <string>

#include "Signal.h"

namespace capy::soundgen {

/// Writes `signal` as 16-bit PCM WAV at the sample rate, creating parent folders.
/// Returns an empty string on success, otherwise what went wrong.
std::string WriteWav(const std::filesystem::path& path, const Signal& signal);

} // namespace capy::soundgen
