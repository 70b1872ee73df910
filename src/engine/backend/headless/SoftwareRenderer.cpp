#include "engine/backend/headless/SoftwareRenderer.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cstdint>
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
        surface = SDL_CreateRGBSurfaceWithFormat(0, std::clamp(w, 1, 16384), std::clamp(h, 1, 16384), 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (sdl) renderer = std::make_unique<SdlRenderer>(sdl, fonts, false);
    }
    ~Impl() {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }
};

SoftwareRenderer::SoftwareRenderer(int width, int height) : impl_(std::make_unique<Impl>()) { impl_->Make(width, height); }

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
    // The frame is opaque, so cairo's premultiplied format holds it unchanged.
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, s->w);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(stride) * s->h);
    for (int y = 0; y < s->h; ++y)
        std::copy_n(static_cast<const unsigned char*>(s->pixels) + y * s->pitch, s->w * 4, pixels.data() + y * stride);
    cairo_surface_t* image = cairo_image_surface_create_for_data(pixels.data(), CAIRO_FORMAT_RGB24, s->w, s->h, stride);
    const cairo_status_t status = cairo_surface_write_to_png(image, path.c_str());
    cairo_surface_destroy(image);
    if (status != CAIRO_STATUS_SUCCESS)
        return BackendStatus::Fail("screenshot: cannot write " + path + ": " + cairo_status_to_string(status));
    return {};
}

TextMeasurer& SoftwareRenderer::textMeasurer() { return impl_->fonts; }

} // namespace capy::backend
