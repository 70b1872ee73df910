#pragma once
#include <filesystem>
#include <optional>

namespace capy {

/// Format facts of a PCM WAV file, read from its header.
struct WavInfo {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    double seconds = 0;

    /// Reads the header of `file`; nothing when it is not a readable PCM or float WAV.
    static std::optional<WavInfo> Read(const std::filesystem::path& file);
};

} // namespace capy
