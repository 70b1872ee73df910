#pragma once
#include <filesystem>
#include <optional>

namespace capy {

/// Length facts of an Ogg Vorbis file (the web build's music), read from its first and last pages.
struct VorbisInfo {
    int sampleRate = 0;
    int channels = 0;
    double seconds = 0;

    /// Reads `file`; nothing when it is not an Ogg Vorbis stream with a final page.
    static std::optional<VorbisInfo> Read(const std::filesystem::path& file);
};

} // namespace capy
