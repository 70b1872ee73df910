#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/backend/sdl/FontRasteriser.h"

namespace capy::backend {

/// Where the game's text is drawn from: fontconfig's DejaVu Sans when its files open and draw,
/// otherwise the DejaVu Sans Bold shipped with the game.
struct FontChoice {
    std::string regular, bold; ///< empty when no file is usable
    std::string message;       ///< what the player's machine lacked; empty when nothing did
};

/// Picks the files: each of `regular` and `bold` (as fontconfig found them, maybe empty) that
/// SDL2_ttf cannot open or draw with is replaced by `shipped`, when that one works. Needs
/// TTF_Init.
FontChoice ChooseFontFiles(const std::string& regular, const std::string& bold, const std::string& shipped);

/// The game's font (DejaVu Sans, bold and regular, found through fontconfig, or the copy shipped
/// with the game) opened with SDL2_ttf at whole pixel sizes, and text rasterised to surfaces.
/// Without a usable font file, text is measured roughly and drawn as nothing. Either is reported
/// once on stderr.
class SdlFonts : public FontRasteriser {
public:
    SdlFonts();
    ~SdlFonts() override;
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    bool available() const override { return !files_[0].empty() || !files_[1].empty(); }
    /// Sizes kept open: more than any one screen draws (level 1 draws eight bold sizes a frame),
    /// so that a screen never reopens its own.
    static constexpr std::size_t MAX_OPEN_FONTS = 24;

    /// The font at `size` pixels, opened on first use; nullptr when unavailable. Valid until the
    /// next call: only the MAX_OPEN_FONTS sizes used last stay open.
    TTF_Font* Font(int size, bool bold);
    /// Sizes opened so far (a size closed and opened again counts twice).
    std::uint64_t opens() const { return opens_; }
    /// Measurements for TextLayout.
    FontMetrics Metrics() override;
    /// One line in white (tint it when drawing); with `outline` > 0 the glyphs are grown by
    /// that many pixels on every side. The caller owns the surface; nullptr for empty text.
    SDL_Surface* RenderLine(const std::string& text, int size, bool bold, int outline) override;

    Vec2 MeasureText(const std::string& text, float fontSize, bool bold, float wrapWidth) override;

private:
    std::string files_[2]; // regular, bold
    // Each file read once: every open size shares its bytes instead of seeking in the file.
    std::vector<unsigned char> bytes_[2];
    struct OpenFont {
        TTF_Font* font = nullptr;
        std::uint64_t used = 0;
    };
    std::map<std::pair<int, bool>, OpenFont> fonts_;
    std::uint64_t uses_ = 0, opens_ = 0;
    bool ttfReady_ = false;
};

} // namespace capy::backend
