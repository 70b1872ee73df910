/*
 * Rasterises one sprite, reorders its pixels into bytes and writes them as a PNG, returning an
 * empty string on success.
 */
#include "engine/backend/sdl/SpritePrerender.h"

#include <SDL.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include <vector>

#include "engine/backend/sdl/SdlSvg.h"

namespace capy::backend {

std::string PrerenderSprite(const std::string& path, Vec2 size, float scale, const std::filesystem::path& file) {
    SDL_Surface* s = SdlSvg::Rasterise(path, size, scale);
    if (!s) return "cannot rasterise " + path;
    // ARGB8888 words to the R, G, B, A bytes of a PNG.
    std::vector<unsigned char> rgba(static_cast<std::size_t>(s->w) * s->h * 4);
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by pitch, which counts bytes, while the packed copy has no padding
        // between rows.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const unsigned char*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = row[x];
            unsigned char* d = &rgba[(static_cast<std::size_t>(y) * s->w + x) * 4];
            d[0] = (p >> 16) & 0xFF;
            d[1] = (p >> 8) & 0xFF;
            d[2] = p & 0xFF;
            d[3] = p >> 24;
        }
    }
    // The size is still needed for the write, after the surface is gone.
    const int w = s->w, h = s->h;
    SDL_FreeSurface(s);
    std::error_code ec;
    // The error code only keeps this from throwing; without the directory the write below fails
    // and reports it.
    std::filesystem::create_directories(file.parent_path(), ec);
    stbi_write_png_compression_level = 9;
    if (!stbi_write_png(file.string().c_str(), w, h, 4, rgba.data(), w * 4)) return "cannot write " + file.string();
    return {};
}

} // namespace capy::backend
