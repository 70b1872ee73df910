#pragma once
#include <filesystem>
#include <string>

#include "engine/Math.h"

namespace capy::backend {

/// Rasterises the sprite at resource path `path` (`size` sprite pixels) at `scale` through
/// SdlSvg, as the window game would draw it, and writes it as a PNG file. An error or empty.
std::string PrerenderSprite(const std::string& path, Vec2 size, float scale, const std::filesystem::path& file);

} // namespace capy::backend
