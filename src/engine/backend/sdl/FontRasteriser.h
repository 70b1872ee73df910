#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/TextMeasurer.h"
#include "engine/backend/sdl/TextLayout.h"

namespace capy::backend {

/// What the SDL renderer needs of a font library: measurements for the layout and lines
/// rasterised into surfaces. SDL2_ttf on the desktop, stb_truetype in the browser.
class FontRasteriser : public TextMeasurer {
public:
    /// Whether a font was found; without one text is measured roughly and drawn as nothing.
    virtual bool available() const = 0;
    /// Measurements for TextLayout.
    virtual FontMetrics Metrics() = 0;
    /// One line in white (tint it when drawing); with `outline` > 0 the glyphs are grown by
    /// that many pixels on every side. The caller owns the surface; nullptr for empty text.
    virtual SDL_Surface* RenderLine(const std::string& text, int size, bool bold, int outline) = 0;
};

/// The build's font library with the game's font (DejaVu Sans, regular and bold).
std::unique_ptr<FontRasteriser> CreateFonts();

} // namespace capy::backend
