#include "engine/backend/headless/SoftwareRenderer.h"

#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/backend/sdl/SdlFonts.h"
#include "engine/backend/sdl/SdlRenderer.h"

namespace capy::backend {

struct SoftwareRenderer::Impl {
    SdlFonts fonts;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlRenderer> renderer;

    void Make(int w, int h) {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
        surface = SDL_CreateRGBSurfaceWithFormat(0, std::clamp(w, 1, 16384), std::clamp(h, 1, 16384), 32,
                                                 SDL_PIXELFORMAT_ARGB8888);
        sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (sdl) renderer = std::make_unique<SdlRenderer>(sdl, fonts, false);
    }
    ~Impl() {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }
};

SoftwareRenderer::SoftwareRenderer(int width, int height) : impl_(std::make_unique<Impl>()) {
    impl_->Make(width, height);
}

SoftwareRenderer::~SoftwareRenderer() = default;

int SoftwareRenderer::width() const { return impl_->surface ? impl_->surface->w : 0; }
int SoftwareRenderer::height() const { return impl_->surface ? impl_->surface->h : 0; }

void SoftwareRenderer::Resize(int width, int height) {
    if (width != this->width() || height != this->height()) impl_->Make(width, height);
}

void SoftwareRenderer::Render(const DrawList& frame, Color clearColor) {
    if (impl_->renderer) impl_->renderer->Render(frame, clearColor);
}

Color SoftwareRenderer::PixelAt(int x, int y) const {
    const SDL_Surface* s = impl_->surface;
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return Color::Clear();
    const auto* row = static_cast<const unsigned char*>(s->pixels) + (s->h - 1 - y) * s->pitch;
    const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
    return {((p >> 16) & 0xFF) / 255.0f, ((p >> 8) & 0xFF) / 255.0f, (p & 0xFF) / 255.0f, (p >> 24) / 255.0f};
}

BackendStatus SoftwareRenderer::WritePng(const std::string& path) const {
    const SDL_Surface* s = impl_->surface;
    if (!s) return BackendStatus::Fail("screenshot: no picture to write");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return BackendStatus::Fail("screenshot: cannot write " + path + ": " + std::strerror(errno));
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // The frame is opaque: RGB rows from the ARGB pixels.
    std::vector<unsigned char> row(static_cast<std::size_t>(s->w) * 3);
    bool ok = png && info;
    if (ok && setjmp(png_jmpbuf(png))) ok = false;
    else if (ok) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(s->w), static_cast<png_uint_32>(s->h), 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        // Screenshots are for looking at and comparing, not for shipping: the fastest deflate
        // with one cheap filter keeps the encoding a fraction of the default's time.
        png_set_compression_level(png, 1);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
        png_write_info(png, info);
        for (int y = 0; y < s->h; ++y) {
            const auto* in =
                reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x) {
                row[3 * x] = static_cast<unsigned char>(in[x] >> 16);
                row[3 * x + 1] = static_cast<unsigned char>(in[x] >> 8);
                row[3 * x + 2] = static_cast<unsigned char>(in[x]);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    const bool closed = std::fclose(file) == 0;
    if (!ok || !closed) return BackendStatus::Fail("screenshot: cannot write " + path);
    return {};
}

TextMeasurer& SoftwareRenderer::textMeasurer() { return impl_->fonts; }

} // namespace capy::backend
