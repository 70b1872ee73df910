#pragma once
#include <SDL.h>

#include <optional>

#include "engine/DrawList.h"
#include "engine/Math.h"

namespace capy::backend {

/// The one opaque colour of a nine-slice picture's middle, when it has one: `picture` is the
/// sprite of `spriteSize` sprite pixels and `border` rasterised at any scale. The middle counts
/// with a pixel of the borders around it, so a stretched middle sampled with filtering shows
/// that colour alone and can be filled instead of drawn from the picture.
std::optional<SDL_Color> FlatCentre(const SDL_Surface& picture, Vec2 spriteSize, const Border& border);

} // namespace capy::backend
