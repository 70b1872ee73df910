#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/backend/sdl/FontRasteriser.h"

namespace capy::backend {

/// The game's font (DejaVu Sans, shipped as files in the data package)
/// rasterised with stb_truetype, for the browser where there is no font library to link.
/// Sizes are the font's em in pixels, as SDL2_ttf opens them, so text lays out alike.
class StbFonts : public FontRasteriser {
public:
    /// Reads the two font files (`regular`, `bold`; a missing face falls back to the other);
    /// without either, text is not drawn and that is reported on stderr.
    StbFonts(const std::string& regular, const std::string& bold);
    ~StbFonts() override;
    StbFonts(const StbFonts&) = delete;
    StbFonts& operator=(const StbFonts&) = delete;

    bool available() const override { return faces_[0].ready || faces_[1].ready; }
    FontMetrics Metrics() override;
    SDL_Surface* RenderLine(const std::string& text, int size, bool bold, int outline) override;
    Vec2 MeasureText(const std::string& text, float fontSize, bool bold, float wrapWidth) override;

private:
    struct Face;
    Face& FaceFor(bool bold);
    float Width(const std::string& text, int size, bool bold);
    int LineHeight(int size, bool bold);

    struct Face {
        std::vector<unsigned char> data;
        std::vector<unsigned char> info; // stbtt_fontinfo, kept opaque here
        bool ready = false;
    };
    Face faces_[2]; // regular, bold
};

} // namespace capy::backend
