// The browser build's side of SdlSvg: there is no SVG library to link, so the native build
// rasterises every sprite ahead of time at whole octaves of scale (tools/prerender) and the
// data package holds them as PNG files, "/sprites/<path>@<octave>.png". A request takes the
// smallest stored picture that is sharp enough and the GPU scales it the rest of the way.
#include "engine/backend/sdl/SdlSvg.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/backend/web/SpriteOctaves.h"

namespace capy::backend {

namespace {

SDL_Surface* LoadPng(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int w = 0, h = 0, n = 0;
    unsigned char* rgba = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!rgba) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (out)
        for (int y = 0; y < h; ++y)
            std::memcpy(static_cast<unsigned char*>(out->pixels) + y * out->pitch,
                        rgba + static_cast<std::size_t>(y) * w * 4, static_cast<std::size_t>(w) * 4);
    stbi_image_free(rgba);
    return out;
}

} // namespace

SDL_Surface* SdlSvg::Rasterise(const std::string& path, Vec2 size, float scale) {
    if (size.x <= 0 || size.y <= 0 || !(scale > 0)) return nullptr;
    const int want = SpriteOctaves::For(scale);
    // The one asked for, then sharper ones, then whatever smaller one exists.
    for (int octave = want; octave <= SpriteOctaves::MAX; ++octave)
        if (SDL_Surface* s = LoadPng(SpriteOctaves::File("/sprites", path, octave))) return s;
    for (int octave = want - 1; octave >= SpriteOctaves::MIN; --octave)
        if (SDL_Surface* s = LoadPng(SpriteOctaves::File("/sprites", path, octave))) return s;
    return nullptr;
}

SDL_Surface* SdlSvg::Rasterise(const std::string& path, Vec2 size, int width, int height) {
    if (size.x <= 0 || size.y <= 0) return nullptr;
    return Rasterise(path, size, std::max(static_cast<float>(width) / size.x, static_cast<float>(height) / size.y));
}

bool SdlSvg::RasterisesParts() { return false; }

SDL_Surface* SdlSvg::RasteriseWindow(const std::string&, Vec2, int, int, SDL_Rect) { return nullptr; }

} // namespace capy::backend
