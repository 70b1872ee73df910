/*
 * Builds the whole WAV image in memory, a 44-byte header followed by interleaved samples, then
 * writes it in one go. The Put helpers append in file order, so the sequence of calls is the
 * layout. Channel count and size are checked before the disk is touched, and disk failures come
 * back as text.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <system_error>
#include <vector>

namespace capy::soundgen {

namespace {
// Low byte first on any host, as RIFF requires: 0x1234 becomes 34 12.
void Put16(std::vector<char>& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}
void Put32(std::vector<char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutTag(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }
} // namespace

std::string WriteWav(const std::filesystem::path& path, const Signal& signal) {
    const std::size_t channels = signal.channels.size();
    // Taken from the first channel, so a second must be at least as long.
    const std::size_t frames = signal.FrameCount();
    if (channels == 0 || channels > 2) return path.string() + ": only mono or stereo is written";
    const std::uint64_t dataBytes = static_cast<std::uint64_t>(frames) * channels * 2;
    // Chunk sizes are 32-bit; this limit leaves room for the 36 added below.
    if (dataBytes > 0xFFFFFF00ull) return path.string() + ": too long for a WAV file";

    std::vector<char> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    // Counts everything after this field: the 44 header bytes less the first 8, plus the data.
    Put32(bytes, static_cast<std::uint32_t>(36 + dataBytes));
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    Put32(bytes, 16);
    Put16(bytes, 1); // integer PCM
    Put16(bytes, static_cast<std::uint16_t>(channels));
    Put32(bytes, kSampleRate);
    Put32(bytes, static_cast<std::uint32_t>(kSampleRate * channels * 2));
    Put16(bytes, static_cast<std::uint16_t>(channels * 2));
    Put16(bytes, 16);
    PutTag(bytes, "data");
    Put32(bytes, static_cast<std::uint32_t>(dataBytes));
    for (std::size_t i = 0; i < frames; ++i) {
        for (std::size_t c = 0; c < channels; ++c) {
            // Clamping keeps the rounded value within 16 bits; -1 becomes -32767, mirroring +1.
            const float v = std::clamp(signal.channels[c][i], -1.0f, 1.0f);
            Put16(bytes, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767.0f))));
        }
    }

    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) return path.parent_path().string() + ": " + ec.message();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open also ends up here, because it leaves the stream in a failed state.
    if (!file) return path.string() + ": could not be written";
    return {};
}

} // namespace capy::soundgen
