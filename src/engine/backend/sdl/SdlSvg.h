#pragma once
#include <SDL.h>

#include <string>

#include "engine/Math.h"

namespace capy::backend {

/// SVG sprites rasterised with librsvg and cairo into SDL surfaces.
class SdlSvg {
public:
    /// Rasterises the sprite at resource path `path` (`size` sprite pixels, from the catalogue)
    /// at `scale` screen pixels per sprite pixel, into a straight-alpha ARGB8888 surface owned
    /// by the caller. nullptr when the file is missing or cannot be read.
    static SDL_Surface* Rasterise(const std::string& path, Vec2 size, float scale);
    /// The same at exactly `width` × `height` pixels (at most 4096 a side).
    static SDL_Surface* Rasterise(const std::string& path, Vec2 size, int width, int height);
    /// The part `window` (pixels, top-left origin) of the sprite rasterised at `width` × `height`
    /// pixels, so a sprite much larger than the screen costs only what the screen shows. The
    /// window is at most 4096 a side; the whole picture may be larger.
    static SDL_Surface* RasteriseWindow(const std::string& path, Vec2 size, int width, int height, SDL_Rect window);
    /// Whether RasteriseWindow is worth calling: true where the art is vector and a part costs
    /// only its pixels; false where it is stored raster and the GPU crops it for free.
    static bool RasterisesParts();
};

} // namespace capy::backend
