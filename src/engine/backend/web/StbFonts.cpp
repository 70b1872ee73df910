/*
 * Measures and draws lines of text with stb_truetype, from a regular and a bold font file read
 * once at construction. Metrics hands Width and LineHeight to TextLayout, which breaks and places
 * the lines, and RenderLine turns one line into a white picture with the glyphs in its alpha.
 * Width and RenderLine move the pen by the same advances and kerning, so a change to one must be
 * made in the other or text no longer fits its measured width. Without a usable face, measuring
 * falls back to estimates and RenderLine returns null.
 */
#include "engine/backend/web/StbFonts.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace capy::backend {

namespace {

// The stb struct lives in a plain byte vector, so this is valid only once the constructor has
// sized that vector.
stbtt_fontinfo& Info(std::vector<unsigned char>& bytes) { return *reinterpret_cast<stbtt_fontinfo*>(bytes.data()); }

// Code points of UTF-8 text; a broken sequence reads as U+FFFD.
std::vector<int> CodePoints(const std::string& text) {
    std::vector<int> out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits tell how many bytes follow: 110 means one, 1110 two, 11110
        // three. A stray continuation byte gives -1.
        const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // True for a sequence cut off by the end of the text, which keeps the loop below from
        // reading past it. With extra 0 it cannot hold, since i is below the size.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload, 5, 4 or 3 bits. For C3 A9, C3 leaves 3, and 3 <<
        // 6 joined with 0x29 gives 0xE9.
        int cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char d = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            ok = ok && (d >> 6) == 2;
            cp = (cp << 6) | (d & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a broken sequence only one byte is skipped, so C3 41 reads as U+FFFD and then 'A'.
        i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
    }
    return out;
}

struct Scaled {
    float scale;
    int ascent, height; // pixels, rounded up as the desktop font library does
};

// The descent is negative below the baseline, so subtracting it adds. An ascent of 18.9 pixels and
// a descent of -4.2 round to 19 and -5, a height of 24.
Scaled ScaleOf(stbtt_fontinfo& f, int size) {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&f, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForMappingEmToPixels(&f, static_cast<float>(size));
    return {scale, static_cast<int>(std::ceil(ascent * scale)),
            static_cast<int>(std::ceil(ascent * scale)) - static_cast<int>(std::floor(descent * scale))};
}

} // namespace

StbFonts::StbFonts(const std::string& regular, const std::string& bold) {
    const std::string files[2] = {regular, bold};
    for (int i = 0; i < 2; ++i) {
        std::ifstream in(files[i], std::ios::binary);
        Face& face = faces_[i];
        face.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        face.info.resize(sizeof(stbtt_fontinfo));
        // A file that cannot be opened leaves the data empty, and the first test then keeps stb
        // from reading it. stb keeps a pointer into face.data, so those bytes must stay in place
        // as long as the face is used.
        face.ready = !face.data.empty() && stbtt_InitFont(&Info(face.info), face.data.data(),
                                                          stbtt_GetFontOffsetForIndex(face.data.data(), 0)) != 0;
    }
    if (!available()) std::fprintf(stderr, "capy: no font for text (%s unreadable)\n", bold.c_str());
}

StbFonts::~StbFonts() = default;

// Falls back to the other weight, which may be unready as well, so callers still check ready.
StbFonts::Face& StbFonts::FaceFor(bool bold) {
    Face& wanted = faces_[bold ? 1 : 0];
    return wanted.ready ? wanted : faces_[bold ? 0 : 1];
}

float StbFonts::Width(const std::string& text, int size, bool bold) {
    Face& face = FaceFor(bold);
    // The estimate counts bytes, not characters: 10 bytes at size 20 give 124 pixels.
    if (!face.ready) return 0.62f * static_cast<float>(size * text.size());
    stbtt_fontinfo& f = Info(face.info);
    const Scaled s = ScaleOf(f, size);
    float x = 0;
    int previous = 0;
    for (int cp : CodePoints(text)) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&f, cp, &advance, &bearing);
        if (previous) x += s.scale * static_cast<float>(stbtt_GetCodepointKernAdvance(&f, previous, cp));
        x += s.scale * static_cast<float>(advance);
        previous = cp;
    }
    // Rounded once at the end; rounding each advance would widen long lines.
    return std::ceil(x);
}

int StbFonts::LineHeight(int size, bool bold) {
    Face& face = FaceFor(bold);
    if (!face.ready) return static_cast<int>(std::lround(1.17f * static_cast<float>(size)));
    stbtt_fontinfo& f = Info(face.info);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&f, &ascent, &descent, &gap);
    // Rounds the sum once and includes the line gap, so it can differ from ScaleOf's height: 18.1
    // above and 4.1 below with no gap give 23 here and 24 there.
    return static_cast<int>(std::ceil(static_cast<float>(ascent - descent + gap) * ScaleOf(f, size).scale));
}

FontMetrics StbFonts::Metrics() {
    FontMetrics m;
    // Both functions capture this object, so the metrics must not outlive it.
    m.width = [this](const std::string& text, int size, bool bold) {
        return text.empty() ? 0.0f : Width(text, size, bold);
    };
    m.lineHeight = [this](int size, bool bold) { return static_cast<float>(LineHeight(size, bold)); };
    return m;
}

Vec2 StbFonts::MeasureText(const std::string& text, float fontSize, bool bold, float wrapWidth) {
    // Sizes become whole pixels, at least 1: 0.3 rounds to 0 and is raised to 1.
    return TextLayout::Measure(text, std::max(1, static_cast<int>(std::lround(fontSize))), bold, wrapWidth, Metrics());
}

// The caller owns the surface. Coverage is gathered one byte per pixel, widened for an outline if
// asked, and written out as alpha last.
SDL_Surface* StbFonts::RenderLine(const std::string& text, int size, bool bold, int outline) {
    Face& face = FaceFor(bold);
    if (text.empty() || !face.ready) return nullptr;
    size = std::clamp(size, 1, 1024);
    outline = std::max(0, outline);
    stbtt_fontinfo& f = Info(face.info);
    const Scaled s = ScaleOf(f, size);
    const int width = std::max(1, static_cast<int>(Width(text, size, bold)));
    // The outline needs room on every side: a 50 by 24 line with outline 2 becomes 54 by 28.
    const int w = width + 2 * outline, h = s.height + 2 * outline;
    std::vector<unsigned char> cover(static_cast<std::size_t>(w) * h, 0);

    float x = static_cast<float>(outline);
    int previous = 0;
    std::vector<unsigned char> glyph;
    for (int cp : CodePoints(text)) {
        if (previous) x += s.scale * static_cast<float>(stbtt_GetCodepointKernAdvance(&f, previous, cp));
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&f, cp, &advance, &bearing);
        // The pen's fraction goes into the glyph's rasterising and its whole part into the
        // position: at 12.3 the glyph is drawn shifted by 0.3 and placed from column 12. The box
        // and the bitmap need the same shift to agree in size.
        const float shift = x - std::floor(x);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointBitmapBoxSubpixel(&f, cp, s.scale, s.scale, shift, 0, &x0, &y0, &x1, &y1);
        const int gw = x1 - x0, gh = y1 - y0;
        if (gw > 0 && gh > 0) {
            glyph.assign(static_cast<std::size_t>(gw) * gh, 0);
            stbtt_MakeCodepointBitmapSubpixel(&f, glyph.data(), gw, gh, gw, s.scale, s.scale, shift, 0, cp);
            // y0 counts down from the baseline, which lies at outline + ascent: with 2, 19 and a
            // y0 of -15 the glyph starts at row 6.
            const int left = static_cast<int>(std::floor(x)) + x0, top = outline + s.ascent + y0;
            for (int gy = 0; gy < gh; ++gy) {
                const int py = top + gy;
                if (py < 0 || py >= h) continue;
                for (int gx = 0; gx < gw; ++gx) {
                    const int px = left + gx;
                    // A glyph may reach beyond its advance, so what falls outside the picture is
                    // cut off.
                    if (px < 0 || px >= w) continue;
                    unsigned char& d = cover[static_cast<std::size_t>(py) * w + px];
                    // Neighbouring glyphs can overlap; their coverage adds up and stops at 255
                    // instead of wrapping round.
                    d = static_cast<unsigned char>(std::min(255, d + glyph[static_cast<std::size_t>(gy) * gw + gx]));
                }
            }
        }
        x += s.scale * static_cast<float>(advance);
        previous = cp;
    }

    if (outline > 0) {
        // Grown glyphs: each pixel takes the strongest coverage within the outline's radius,
        // the disc's edge faded over one pixel.
        std::vector<std::pair<int, int>> offsets;
        std::vector<float> weights;
        for (int dy = -outline - 1; dy <= outline + 1; ++dy)
            for (int dx = -outline - 1; dx <= outline + 1; ++dx) {
                // With outline 2, a distance of 1 weighs 1, a distance of 2 weighs 0.5, and from
                // 2.5 on nothing is left.
                const float weight = std::clamp(static_cast<float>(outline) + 0.5f -
                                                    std::hypot(static_cast<float>(dx), static_cast<float>(dy)),
                                                0.0f, 1.0f);
                if (weight <= 0) continue;
                offsets.emplace_back(dx, dy);
                weights.push_back(weight);
            }
        // A second buffer, since growing in place would spread pixels that had already grown.
        std::vector<unsigned char> grown(cover.size(), 0);
        for (int py = 0; py < h; ++py)
            for (int px = 0; px < w; ++px) {
                float best = 0;
                // Nothing can beat 255, so the search ends there, which spares most of the work
                // inside solid glyphs.
                for (std::size_t k = 0; k < offsets.size() && best < 255; ++k) {
                    const int sx = px + offsets[k].first, sy = py + offsets[k].second;
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                    best = std::max(best, weights[k] * cover[static_cast<std::size_t>(sy) * w + sx]);
                }
                grown[static_cast<std::size_t>(py) * w + px] = static_cast<unsigned char>(std::lround(best));
            }
        cover.swap(grown);
    }

    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    // Coverage 128 becomes 0x80FFFFFF. Empty pixels are white too, so filtering does not darken
    // the glyph edges.
    for (int py = 0; py < h; ++py) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<unsigned char*>(out->pixels) + py * out->pitch);
        for (int px = 0; px < w; ++px)
            row[px] = (Uint32{cover[static_cast<std::size_t>(py) * w + px]} << 24) | 0xFFFFFF;
    }
    return out;
}

std::unique_ptr<FontRasteriser> CreateFonts() {
    // Every text of the game is bold; the regular face would only add to the download.
    return std::make_unique<StbFonts>("", "/fonts/DejaVuSans-Bold.ttf");
}

} // namespace capy::backend
