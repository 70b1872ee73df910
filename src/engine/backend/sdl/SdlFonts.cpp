/*
 * Finds the font files, opens them at the sizes asked for, and measures and rasterises text with
 * them. The constructor starts SDL2_ttf and takes its paths from a lookup shared by the whole
 * process, which test-draws the candidates and so needs SDL2_ttf running first. Measuring and
 * drawing both go through one cache of open fonts, keyed by size and weight. When no font opens,
 * sizes are estimated and lines come back null.
 */
#include "engine/backend/sdl/SdlFonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/ResourcePaths.h"

namespace capy::backend {

namespace {
std::string FindFontFile(FcConfig* config, const char* pattern) {
    FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!p) return {};
    // fontconfig expects both substitutions on a pattern before it is matched.
    FcConfigSubstitute(config, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, p, &result);
    std::string file;
    FcChar8* path = nullptr;
    // The path belongs to the match, so it is copied into the string before the match is
    // destroyed.
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
        file = reinterpret_cast<const char*>(path);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(p);
    return file;
}

// Whether the file opens and draws a line: a truncated file may open and then draw nothing.
bool Usable(const std::string& file) {
    if (file.empty()) return false;
    TTF_Font* font = TTF_OpenFont(file.c_str(), 32);
    if (!font) return false;
    SDL_Surface* line = TTF_RenderUTF8_Blended(font, "Capy 0123", SDL_Color{255, 255, 255, 255});
    const bool drawn = line && line->w > 0 && line->h > 0;
    if (line) SDL_FreeSurface(line);
    TTF_CloseFont(font);
    return drawn;
}

std::string Named(const std::string& file) { return file.empty() ? "none found" : file; }

// Looked up once a process, and reported once. A private fontconfig configuration, destroyed
// after the lookup, leaves the library's global one to whoever else uses it.
const FontChoice& Files() {
    static const FontChoice files = [] {
        std::string regular, bold;
        if (FcConfig* config = FcInitLoadConfigAndFonts()) {
            regular = FindFontFile(config, "DejaVu Sans:style=Book");
            bold = FindFontFile(config, "DejaVu Sans:bold");
            FcConfigDestroy(config);
        }
        const std::optional<std::filesystem::path> shipped = ResourcePaths::Resolve("Fonts/DejaVuSans-Bold", ".ttf");
        FontChoice chosen = ChooseFontFiles(regular, bold, shipped ? shipped->string() : std::string());
        if (!chosen.message.empty()) std::fprintf(stderr, "capy: %s\n", chosen.message.c_str());
        return chosen;
    }();
    return files;
}
} // namespace

FontChoice ChooseFontFiles(const std::string& regular, const std::string& bold, const std::string& shipped) {
    FontChoice chosen{regular, bold, {}};
    std::string broken;
    // Works in place on the copies. With no regular file and a usable bold one, broken reads "none
    // found", regular becomes the shipped file and bold stays as it was.
    for (std::string* file : {&chosen.regular, &chosen.bold}) {
        if (Usable(*file)) continue;
        broken += (broken.empty() ? "" : ", ") + Named(*file);
        file->clear();
    }
    if (broken.empty()) return chosen;
    // The shipped file is test-drawn once, and not at all when both found files work.
    const bool fallback = Usable(shipped);
    for (std::string* file : {&chosen.regular, &chosen.bold})
        if (file->empty() && fallback) *file = shipped;
    chosen.message = "fontconfig's DejaVu Sans is missing or cannot be drawn (" + broken + "); " +
                     (fallback ? "text uses the copy shipped with the game, " + shipped
                               : "the copy shipped with the game cannot be drawn either (" + Named(shipped) +
                                     "), so text is not shown (install fonts-dejavu-core)");
    return chosen;
}

SdlFonts::SdlFonts() {
    ttfReady_ = TTF_Init() == 0;
    // Shared by all instances, so a second one that fails to start stays quiet.
    static bool reported = false;
    if (!ttfReady_) {
        if (!reported) std::fprintf(stderr, "capy: no font for text: %s\n", TTF_GetError());
        reported = true;
        return;
    }
    files_[0] = Files().regular;
    files_[1] = Files().bold;
}

SdlFonts::~SdlFonts() {
    // Fonts must close before TTF_Quit, and while the bytes they read from still exist.
    for (auto& [key, open] : fonts_)
        if (open.font) TTF_CloseFont(open.font);
    fonts_.clear();
    if (ttfReady_) TTF_Quit();
}

TTF_Font* SdlFonts::Font(int size, bool bold) {
    if (!ttfReady_) return nullptr;
    // Clamped before the key is made, so sizes 0 and 1 share one entry.
    size = std::max(1, std::min(size, 1024));
    auto key = std::make_pair(size, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        it->second.used = ++uses_;
        return it->second.font;
    }
    // Each open size keeps its own glyphs; a label growing with its popup opens a size a frame,
    // and those, used once, are the first to go.
    if (fonts_.size() >= MAX_OPEN_FONTS) {
        // The use counter grows with each lookup, so the smallest value marks the entry unused for
        // longest.
        auto oldest = std::min_element(fonts_.begin(), fonts_.end(),
                                       [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
        if (oldest->second.font) TTF_CloseFont(oldest->second.font);
        fonts_.erase(oldest);
    }
    // Falls back to the other weight: bold with no bold file gives index 0, the regular one.
    const int which = !files_[bold ? 1 : 0].empty() ? (bold ? 1 : 0) : (bold ? 0 : 1);
    std::vector<unsigned char>& bytes = bytes_[which];
    if (bytes.empty() && !files_[which].empty()) {
        std::ifstream in(files_[which], std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // SDL reads these bytes in place without copying them, so the vector must not change while a
    // font opened from it is in the cache.
    SDL_RWops* data = bytes.empty() ? nullptr : SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands the stream to SDL2_ttf, which closes it with the font, or at once if opening
    // fails.
    TTF_Font* font = data ? TTF_OpenFontRW(data, 1, size) : nullptr;
    ++opens_;
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // A failed open is stored as null too, so it isn't retried on each call until the entry is
    // evicted.
    fonts_.emplace(key, OpenFont{font, ++uses_});
    return font;
}

FontMetrics SdlFonts::Metrics() {
    FontMetrics m;
    // Both functions capture this object, so the metrics must not outlive it.
    m.width = [this](const std::string& text, int size, bool bold) -> float {
        TTF_Font* f = Font(size, bold);
        // The estimate counts bytes, not characters: "Coin" at size 20 gives 0.62 * 20 * 4 = 49.6
        // pixels.
        if (!f) return 0.62f * size * static_cast<float>(text.size());
        int w = 0, h = 0;
        if (text.empty() || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
        return static_cast<float>(w);
    };
    m.lineHeight = [this](int size, bool bold) -> float {
        TTF_Font* f = Font(size, bold);
        return f ? static_cast<float>(TTF_FontLineSkip(f)) : 1.17f * size;
    };
    return m;
}

SDL_Surface* SdlFonts::RenderLine(const std::string& text, int size, bool bold, int outline) {
    if (text.empty()) return nullptr;
    TTF_Font* f = Font(size, bold);
    if (!f) return nullptr;
    TTF_SetFontOutline(f, std::max(0, outline));
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    // The cached font is shared with measuring, and an outline left on would widen later
    // measurements.
    TTF_SetFontOutline(f, 0);
    return s;
}

std::unique_ptr<FontRasteriser> CreateFonts() { return std::make_unique<SdlFonts>(); }

Vec2 SdlFonts::MeasureText(const std::string& text, float fontSize, bool bold, float wrapWidth) {
    // Rounds to a whole size of at least 1: 15.5 becomes 16, and 0.3 rounds to 0 and is raised to
    // 1.
    return TextLayout::Measure(text, std::max(1, static_cast<int>(std::lround(fontSize))), bold, wrapWidth, Metrics());
}

} // namespace capy::backend
