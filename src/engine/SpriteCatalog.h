#pragma once
#include <string>
#include <unordered_map>

#include "engine/DrawList.h"
#include "engine/Math.h"

namespace capy {

/// What is known of a sprite without drawing it: its size in sprite pixels, its pivot
/// (fractions from the bottom-left) and its nine-slice border, read from the SVG's root element
/// (`width`/`height` or `viewBox`, `data-pivot="px py"`, `data-border="l b r t"`).
struct SpriteInfo {
    bool found = false;
    Vec2 size{};
    Vec2 pivot{0.5f, 0.5f};
    Border border{};
};

/// Sprite facts by resource path, cached. World sprites use 100 sprite pixels per world unit;
/// interface sprites are in canvas pixels.
class SpriteCatalog {
public:
    static constexpr float PIXELS_PER_UNIT = 100.0f;

    /// Facts of the sprite at `path` (e.g. "Sprites/Stone"); found is false when it is missing.
    static const SpriteInfo& Get(const std::string& path);
    /// Parses an SVG text's root element (exposed for tests).
    static SpriteInfo Parse(const std::string& svgText);
    static void ClearCache();

private:
    static std::unordered_map<std::string, SpriteInfo>& Cache();
};

} // namespace capy
