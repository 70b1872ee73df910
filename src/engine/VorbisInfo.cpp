/*
 * Reads an Ogg Vorbis file's rate and channels from its start and its length from its last page,
 * without decoding audio. The two reads share one stream, and the rate from the first turns the
 * sample count from the second into seconds.
 */
#include "engine/VorbisInfo.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace capy {

namespace {
// Little-endian, so the highest byte goes in first: 44 AC 00 00 gives 0xAC44 = 44100.
std::uint64_t Le(const unsigned char* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}
} // namespace

std::optional<VorbisInfo> VorbisInfo::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // First page: the identification header ("\x01vorbis", version, channels, rate) follows
    // the 27-byte page header and its segment table.
    unsigned char head[27 + 255 + 30];
    in.read(reinterpret_cast<char*>(head), sizeof head);
    // 58 is the 27-byte header, one segment entry and the 30-byte identification packet; shorter
    // files end here.
    if (in.gcount() < 58 || std::memcmp(head, "OggS", 4) != 0) return std::nullopt;
    const unsigned char* id = head + 27 + head[26];
    if (id + 16 > head + in.gcount() || id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0) return std::nullopt;
    VorbisInfo info;
    info.channels = id[11];
    info.sampleRate = static_cast<int>(Le(id + 12, 4));
    if (info.sampleRate <= 0) return std::nullopt;
    // Last page: its granule position is the stream's length in samples.
    in.clear();
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // An Ogg page is at most 65307 bytes, so this tail holds the last one whole.
    const std::streamoff tail = size < 65536 ? size : 65536;
    std::vector<unsigned char> end(static_cast<std::size_t>(tail));
    in.seekg(size - tail);
    in.read(reinterpret_cast<char*>(end.data()), tail);
    for (std::size_t i = end.size() >= 14 ? end.size() - 14 : 0; i + 1 > 0; --i) {
        if (std::memcmp(&end[i], "OggS", 4) == 0) {
            info.seconds = static_cast<double>(Le(&end[i + 6], 8)) / info.sampleRate;
            return info;
        }
        // `i` is unsigned: leave at 0, before the decrement wraps.
        if (i == 0) break;
    }
    return std::nullopt;
}

} // namespace capy
