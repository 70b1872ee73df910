/*
 * Draws frames into an in-memory SDL surface, which can then be read pixel by pixel or saved as a
 * PNG. The surface, the SDL renderer on it and the drawing layer above are replaced together when
 * the size changes, while the fonts persist. If SDL cannot create them, drawing does nothing.
 */
#include "engine/backend/headless/SoftwareRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/backend/headless/PngEncoder.h"
#include "engine/backend/sdl/SdlFonts.h"
#include "engine/backend/sdl/SdlRenderer.h"

namespace capy::backend {

struct SoftwareRenderer::Impl {
    // Declared before `renderer`, which is built with a reference to it, and kept across Make, so
    // pointers from textMeasurer() survive a resize.
    SdlFonts fonts;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    bool batch = false;

    void Make(int w, int h) {
        // Teardown goes from the top down: the drawing layer uses the SDL renderer, which draws
        // into the surface.
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
        surface = SDL_CreateRGBSurfaceWithFormat(0, std::clamp(w, 1, 16384), std::clamp(h, 1, 16384), 32,
                                                 SDL_PIXELFORMAT_ARGB8888);
        // Each step needs the previous one; a failure leaves null here, which Render and the size
        // getters check for.
        sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (sdl) renderer = std::make_unique<SdlRenderer>(sdl, fonts, false, batch);
    }
    ~Impl() {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }
};

SoftwareRenderer::SoftwareRenderer(int width, int height, bool batch) : impl_(std::make_unique<Impl>()) {
    // Set before Make, which passes it to the drawing layer.
    impl_->batch = batch;
    impl_->Make(width, height);
}

// Defined here, where Impl is complete, as unique_ptr needs to delete it.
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
    // Callers count `y` from the bottom but surface rows run from the top: at height 100, y = 0
    // reads row 99. Rows are `pitch` bytes apart, which may exceed the pixel width.
    const auto* row = static_cast<const unsigned char*>(s->pixels) + (s->h - 1 - y) * s->pitch;
    const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
    // Channels are unpacked from ARGB: 0xFF336699 gives red 0.2, green 0.4, blue 0.6, alpha 1.
    return {((p >> 16) & 0xFF) / 255.0f, ((p >> 8) & 0xFF) / 255.0f, (p & 0xFF) / 255.0f, (p >> 24) / 255.0f};
}

BackendStatus SoftwareRenderer::WritePng(const std::string& path) const {
    const SDL_Surface* s = impl_->surface;
    if (!s) return BackendStatus::Fail("screenshot: no picture to write");
    const std::vector<unsigned char> png =
        EncodePng(static_cast<const std::uint32_t*>(s->pixels), s->w, s->h, s->pitch);
    if (png.empty()) return BackendStatus::Fail("screenshot: cannot encode the picture");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return BackendStatus::Fail("screenshot: cannot write " + path + ": " + std::strerror(errno));
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // fwrite may only fill a buffer, so a full disk can first show up on closing; the file is
    // closed even after a short write.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) return BackendStatus::Fail("screenshot: cannot write " + path);
    return {};
}

std::int64_t SoftwareRenderer::CachedPixels() const { return impl_->renderer ? impl_->renderer->CachedPixels() : 0; }

TextMeasurer& SoftwareRenderer::textMeasurer() { return impl_->fonts; }

} // namespace capy::backend
