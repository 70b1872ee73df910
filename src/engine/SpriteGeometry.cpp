/*
 * Turns a sprite command into a quad, or into a 4 × 4 grid of vertices when it has a usable
 * border. The grid is cut twice: positions by border widths on screen, texture coordinates by
 * border widths in the sprite. Since the two sets of cuts are independent, the border keeps its
 * scale while the middle stretches.
 */
#include "engine/SpriteGeometry.h"

#include <algorithm>

namespace capy {

namespace {
constexpr float EPS = 1e-6f;

// Cut positions along one side: 0, the two border fractions, 1. Borders wider than the side
// shrink in proportion so they meet in the middle.
std::array<float, 4> Cuts(float lengthPx, float lowPx, float highPx) {
    if (lengthPx <= EPS) return {0, 0, 1, 1};
    const float sum = lowPx + highPx;
    // A side of 30 with borders 20 and 40 shrinks them to 10 and 20; both cuts land at 1/3 and the
    // middle slice vanishes.
    if (sum > lengthPx && sum > EPS) {
        lowPx *= lengthPx / sum;
        highPx *= lengthPx / sum;
    }
    return {0, lowPx / lengthPx, 1 - highPx / lengthPx, 1};
}

std::array<float, 4> UvCuts(float sizePx, float low, float high) {
    if (sizePx <= EPS) return {0, 0, 1, 1};
    // The upper cut is held at or above the lower one: size 10 with borders 8 and 5 gives 0.8 and
    // 0.8, not 0.8 and 0.5.
    const float lo = std::clamp(low / sizePx, 0.0f, 1.0f), hi = std::clamp(1 - high / sizePx, lo, 1.0f);
    return {0, lo, hi, 1};
}
} // namespace

SpriteMesh SpriteGeometry::Quad(const DrawCommand& c) {
    const Rect& uv = c.uv;
    SpriteMesh m;
    // Corners run around the quad but vertices go row by row, so corner 3 comes before corner 2.
    m.vertices = {{c.corners[0], {uv.x, uv.y}, c.color},
                  {c.corners[1], {uv.x + uv.width, uv.y}, c.color},
                  {c.corners[3], {uv.x, uv.y + uv.height}, c.color},
                  {c.corners[2], {uv.x + uv.width, uv.y + uv.height}, c.color}};
    m.indices = {0, 1, 3, 0, 3, 2};
    m.side = 2;
    return m;
}

SpriteMesh SpriteGeometry::Build(const DrawCommand& c, Vec2 spriteSize) {
    if (c.border.IsZero() || c.borderScale <= 0) return Quad(c);
    const Vec2 origin = c.corners[0];
    // Edges are kept as vectors, so a rotated or mirrored sprite needs no special case. The fourth
    // corner is implied, which takes the shape to be a parallelogram.
    const Vec2 ex = c.corners[1] - c.corners[0], ey = c.corners[3] - c.corners[0];
    const float s = c.borderScale;
    const auto xs = Cuts(ex.Length(), c.border.left * s, c.border.right * s);
    const auto ys = Cuts(ey.Length(), c.border.bottom * s, c.border.top * s);
    const auto us = UvCuts(spriteSize.x, c.border.left, c.border.right);
    const auto vs = UvCuts(spriteSize.y, c.border.bottom, c.border.top);
    SpriteMesh m;
    m.side = 4;
    m.vertices.reserve(16);
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            m.vertices.push_back({origin + ex * xs[i] + ey * ys[j],
                                  {c.uv.x + c.uv.width * us[i], c.uv.y + c.uv.height * vs[j]},
                                  c.color});
    m.indices.reserve(54);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Its vertices stay, so the grid is still 4 × 4 for users of `side`.
            if (xs[i + 1] - xs[i] <= EPS || ys[j + 1] - ys[j] <= EPS) continue; // a collapsed slice
            // The first slice has a, b, d, e = 0, 1, 4, 5 and gives triangles 0 1 5 and 0 5 4.
            const int a = j * 4 + i, b = a + 1, d = a + 4, e = d + 1;
            m.indices.insert(m.indices.end(), {a, b, e, a, e, d});
        }
    return m;
}

float SpriteGeometry::DrawScale(const DrawCommand& c, Vec2 spriteSize) {
    if (!c.border.IsZero() && c.borderScale > 0) return c.borderScale;
    // Only the part inside the uv rectangle is seen: half of a 64 pixel sprite drawn 64 wide has
    // scale 2.
    const float w = spriteSize.x * std::max(c.uv.width, EPS), h = spriteSize.y * std::max(c.uv.height, EPS);
    const float sx = w > EPS ? (c.corners[1] - c.corners[0]).Length() / w : 0;
    const float sy = h > EPS ? (c.corners[3] - c.corners[0]).Length() / h : 0;
    return std::max(sx, sy);
}

} // namespace capy
