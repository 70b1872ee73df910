#include "engine/backend/headless/PngEncoder.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <new>
#include <system_error>
#include <thread>

namespace capy::backend {

namespace {

// Rows per strip: small enough that a phone-sized screenshot splits into a strip per core,
// large enough that each strip's deflate has some history to match against.
constexpr int STRIP_ROWS = 128;
constexpr unsigned MAX_THREADS = 4;

void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

void Chunk(std::vector<unsigned char>& out, const char* type, const unsigned char* data, std::size_t size) {
    Put32(out, static_cast<std::uint32_t>(size));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    Put32(out, static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(size + 4))));
}

struct Strip {
    std::vector<unsigned char> deflated;
    uLong adler = 1;
    uLong length = 0; // filtered bytes
    bool ok = false;
};

// Rows `first` to `last` (not included), each as a filter byte (1: each byte less the one three
// to its left) and its RGB bytes, deflated without a header and ended on a byte boundary so
// strips join; the last strip ends the stream.
void EncodeStrip(const std::uint32_t* pixels, int width, int pitch, int first, int last, bool final, Strip& strip) {
    const std::size_t rowBytes = 1 + static_cast<std::size_t>(width) * 3;
    std::vector<unsigned char> filtered(rowBytes * static_cast<std::size_t>(last - first));
    for (int y = first; y < last; ++y) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const unsigned char*>(pixels) +
                                                                static_cast<std::ptrdiff_t>(y) * pitch);
        unsigned char* out = filtered.data() + rowBytes * static_cast<std::size_t>(y - first);
        out[0] = 1;
        unsigned char left[3] = {0, 0, 0};
        for (int x = 0; x < width; ++x) {
            const unsigned char rgb[3] = {static_cast<unsigned char>(in[x] >> 16),
                                          static_cast<unsigned char>(in[x] >> 8), static_cast<unsigned char>(in[x])};
            for (int k = 0; k < 3; ++k) {
                out[1 + 3 * x + k] = static_cast<unsigned char>(rgb[k] - left[k]);
                left[k] = rgb[k];
            }
        }
    }
    strip.length = static_cast<uLong>(filtered.size());
    strip.adler = adler32(1, filtered.data(), static_cast<uInt>(filtered.size()));
    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
    strip.deflated.resize(deflateBound(&z, static_cast<uLong>(filtered.size())) + 16);
    z.next_in = filtered.data();
    z.avail_in = static_cast<uInt>(filtered.size());
    z.next_out = strip.deflated.data();
    z.avail_out = static_cast<uInt>(strip.deflated.size());
    const int result = deflate(&z, final ? Z_FINISH : Z_SYNC_FLUSH);
    strip.ok = final ? result == Z_STREAM_END : result == Z_OK && z.avail_in == 0;
    strip.deflated.resize(z.total_out);
    deflateEnd(&z);
}

} // namespace

std::vector<unsigned char> EncodePng(const std::uint32_t* pixels, int width, int height, int pitch) {
    if (!pixels || width <= 0 || height <= 0) return {};
    const int strips = (height + STRIP_ROWS - 1) / STRIP_ROWS;
    std::vector<Strip> parts(static_cast<std::size_t>(strips));
    std::atomic<int> next{0};
    const auto work = [&] {
        // Memory that runs out on a helper thread must not end the program: the strip stays
        // unwritten and the picture is refused.
        try {
            for (int i = next++; i < strips; i = next++)
                EncodeStrip(pixels, width, pitch, i * STRIP_ROWS, std::min(height, (i + 1) * STRIP_ROWS),
                            i == strips - 1, parts[static_cast<std::size_t>(i)]);
        } catch (const std::bad_alloc&) {
        }
    };
#ifdef __EMSCRIPTEN__
    work(); // the page has no threads
#else
    std::vector<std::thread> helpers;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const unsigned count = std::min({MAX_THREADS, cores, static_cast<unsigned>(strips)});
    helpers.reserve(count);
    for (unsigned k = 1; k < count; ++k) {
        // A system that refuses another thread only makes the encoding slower.
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    work();
    for (std::thread& t : helpers) t.join();
#endif

    std::vector<unsigned char> stream = {0x78, 0x01}; // zlib header: deflate, fastest
    uLong adler = 1;
    for (const Strip& s : parts) {
        if (!s.ok) return {};
        stream.insert(stream.end(), s.deflated.begin(), s.deflated.end());
        adler = adler32_combine(adler, s.adler, static_cast<z_off_t>(s.length));
    }
    Put32(stream, static_cast<std::uint32_t>(adler));

    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> header;
    Put32(header, static_cast<std::uint32_t>(width));
    Put32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB, deflate, adaptive filters, no interlace
    Chunk(png, "IHDR", header.data(), header.size());
    Chunk(png, "IDAT", stream.data(), stream.size());
    Chunk(png, "IEND", nullptr, 0);
    return png;
}

} // namespace capy::backend
