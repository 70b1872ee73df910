/*
 * Tests whether the middle of a nine-slice picture, with a margin around it, holds one identical
 * opaque pixel value, and returns that colour. The borders are scaled from sprite pixels to
 * picture pixels, then the rectangle is compared with its first pixel and given up at the first
 * mismatch.
 */
#include "engine/backend/sdl/FlatCentre.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace capy::backend {

std::optional<SDL_Color> FlatCentre(const SDL_Surface& picture, Vec2 spriteSize, const Border& border) {
    if (border.IsZero() || spriteSize.x <= 0 || spriteSize.y <= 0 || picture.format->BytesPerPixel != 4 ||
        picture.format->Amask == 0)
        return std::nullopt;
    const float sx = static_cast<float>(picture.w) / spriteSize.x, sy = static_cast<float>(picture.h) / spriteSize.y;
    if (spriteSize.x - border.left - border.right <= 0 || spriteSize.y - border.top - border.bottom <= 0)
        return std::nullopt; // no middle
    // Rows run from the top, where the top border is.
    const int x0 = std::max(0, static_cast<int>(std::floor(border.left * sx)) - 1);
    // Rounding outwards plus one pixel takes in the border pixels that filtering could blend in. A
    // sprite 20 wide with side borders of 4, rasterised 30 wide, has sx = 1.5, x0 = 6 - 1 = 5 and
    // x1 = 24 + 1 = 25: columns 5 to 24 are tested.
    const int x1 = std::min(picture.w, static_cast<int>(std::ceil((spriteSize.x - border.right) * sx)) + 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(border.top * sy)) - 1);
    const int y1 = std::min(picture.h, static_cast<int>(std::ceil((spriteSize.y - border.bottom) * sy)) + 1);
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    const auto* first =
        static_cast<const unsigned char*>(picture.pixels) + static_cast<std::ptrdiff_t>(y0) * picture.pitch;
    // Pixels are compared as whole 32-bit values, which is why other pixel sizes were turned away
    // above.
    const std::uint32_t colour = reinterpret_cast<const std::uint32_t*>(first)[x0];
    if ((colour & picture.format->Amask) != picture.format->Amask) return std::nullopt;
    for (int y = y0; y < y1; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(picture.pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * picture.pitch);
        for (int x = x0; x < x1; ++x)
            if (row[x] != colour) return std::nullopt;
    }
    SDL_Color c{};
    SDL_GetRGBA(colour, picture.format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

} // namespace capy::backend
