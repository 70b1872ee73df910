/*
 * Walks the chunks of a RIFF/WAVE file until the sample data and works out its duration from the
 * sizes in the headers, never loading samples. The format chunk must come before the data chunk,
 * since the duration needs its rate and block size.
 */
#include "engine/WavInfo.h"

#include <cstdint>
#include <fstream>

namespace capy {

namespace {
// The top byte is widened to unsigned first, as shifting it as an int could reach the sign bit.
std::uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
} // namespace

std::optional<WavInfo> WavInfo::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12)) return std::nullopt;
    if (std::string(reinterpret_cast<char*>(riff), 4) != "RIFF" ||
        std::string(reinterpret_cast<char*>(riff + 8), 4) != "WAVE")
        return std::nullopt;
    WavInfo info;
    bool haveFormat = false;
    int blockAlign = 0;
    unsigned char head[8];
    // Walk the chunks; a truncated or lying file ends the walk without a result.
    for (int guard = 0; guard < 64 && in.read(reinterpret_cast<char*>(head), 8); ++guard) {
        const std::string id(reinterpret_cast<char*>(head), 4);
        const std::uint32_t size = U32(head + 4);
        if (id == "fmt ") {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return std::nullopt;
            const std::uint16_t tag = U16(fmt);
            // 1 is integer PCM, 3 is float and 0xFFFE the extensible form.
            if (tag != 1 && tag != 3 && tag != 0xFFFE) return std::nullopt;
            info.channels = U16(fmt + 2);
            info.sampleRate = static_cast<int>(U32(fmt + 4));
            blockAlign = U16(fmt + 12);
            info.bitsPerSample = U16(fmt + 14);
            haveFormat = info.channels > 0 && info.sampleRate > 0 && blockAlign > 0;
            // Skips any format extension plus the pad byte after an odd size: size 18 skips 2 more
            // bytes.
            in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
        } else if (id == "data") {
            if (!haveFormat) return std::nullopt;
            // Whole frames over rate: 176400 bytes in blocks of 4 are 44100 frames, 1 second at
            // 44100 Hz.
            info.seconds = static_cast<double>(size / static_cast<std::uint32_t>(blockAlign)) / info.sampleRate;
            return info;
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
        }
    }
    return std::nullopt;
}

} // namespace capy
