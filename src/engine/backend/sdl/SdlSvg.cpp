/*
 * Parses SVG text with librsvg, has cairo paint it into an SDL surface's own memory, then turns
 * the premultiplied colours into straight ones. Both Rasterise overloads end in RasteriseWindow:
 * one turns a scale into a pixel size, the other passes the whole picture as the window. No state
 * is kept between calls, so the picture is parsed again each time.
 */
#include "engine/backend/sdl/SdlSvg.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/ResourcePaths.h"

namespace capy::backend {

namespace {
constexpr int MAX_SIDE = 4096;
} // namespace

SDL_Surface* SdlSvg::Rasterise(const std::string& path, Vec2 size, float scale) {
    // Written as !(scale > 0) so that a NaN scale is turned down too.
    if (size.x <= 0 || size.y <= 0 || !(scale > 0)) return nullptr;
    // Keep within the texture limit, shrinking both sides alike.
    scale = std::min({scale, MAX_SIDE / size.x, MAX_SIDE / size.y});
    // The 0.01 absorbs float noise before rounding up: a product of 15.001 stays 15, while 15.3
    // becomes 16.
    return Rasterise(path, size, static_cast<int>(std::ceil(size.x * scale - 0.01f)),
                     static_cast<int>(std::ceil(size.y * scale - 0.01f)));
}

SDL_Surface* SdlSvg::Rasterise(const std::string& path, Vec2 size, int w, int h) {
    if (size.x <= 0 || size.y <= 0) return nullptr;
    // A tiny sprite whose side rounds to 0 still gets one pixel.
    w = std::clamp(w, 1, MAX_SIDE);
    h = std::clamp(h, 1, MAX_SIDE);
    return RasteriseWindow(path, size, w, h, {0, 0, w, h});
}

bool SdlSvg::RasterisesParts() { return true; }

SDL_Surface* SdlSvg::RasteriseWindow(const std::string& path, Vec2 size, int fullW, int fullH, SDL_Rect window) {
    if (size.x <= 0 || size.y <= 0 || fullW <= 0 || fullH <= 0) return nullptr;
    const int w = std::clamp(window.w, 1, MAX_SIDE), h = std::clamp(window.h, 1, MAX_SIDE);
    const auto text = ResourcePaths::ReadText(path, ".svg");
    if (!text) return nullptr;

    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text->data()), text->size(), &error);
    if (!handle) {
        if (error) g_error_free(error);
        return nullptr;
    }
    // Cairo draws straight into the surface's pixels: one picture-sized buffer, not two.
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // Cairo needs rows at its own stride, so a surface with another pitch is turned down.
    if (!out || out->pitch != cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w)) {
        if (out) SDL_FreeSurface(out);
        g_object_unref(handle);
        return nullptr;
    }
    std::memset(out->pixels, 0, static_cast<std::size_t>(out->pitch) * h);
    cairo_surface_t* image = cairo_image_surface_create_for_data(static_cast<unsigned char*>(out->pixels),
                                                                 CAIRO_FORMAT_ARGB32, w, h, out->pitch);
    cairo_t* cr = cairo_create(image);
    // The shift comes before the scale so that it counts in output pixels: at 20 pixels per sprite
    // pixel and window.x 500, sprite x 25 lands at 25 × 20 - 500 = 0.
    cairo_translate(cr, -window.x, -window.y);
    cairo_scale(cr, static_cast<double>(fullW) / size.x, static_cast<double>(fullH) / size.y);
    const RsvgRectangle viewport{0, 0, size.x, size.y};
    const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
    if (error) g_error_free(error);
    cairo_destroy(cr);
    g_object_unref(handle);
    cairo_surface_flush(image);
    // The status must be read before the surface is destroyed; the pixels belong to `out` and
    // stay.
    const bool ok = drawn && cairo_surface_status(image) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(image);
    if (!ok) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    // Cairo keeps premultiplied alpha; SDL's blending wants it straight.
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            // Alpha 0 would divide by zero, and at 255 both forms are equal.
            if (a == 0 || a == 255) continue;
            // Division rounded to nearest: alpha 128 with a stored 64 gives (64 × 255 + 64) / 128
            // = 128.
            const auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
            row[x] = (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
        }
    }
    return out;
}

} // namespace capy::backend
