/*
 * Computes image shapes from its arguments alone and keeps no state between calls. Fill amounts
 * are clamped to 0..1 here, so a caller may pass a raw field value. Results of the fills are
 * fractions of a rectangle, which the caller scales to its own size.
 */
#include "engine/ImageGeometry.h"

#include <algorithm>
#include <cmath>

namespace capy {

Rect ImageGeometry::FitAspect(const Rect& r, Vec2 sprite, Vec2 pivot) {
    if (sprite.x <= 0 || sprite.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float spriteAspect = sprite.x / sprite.y;
    const float rectAspect = r.width / r.height;
    Rect out = r;
    // A sprite relatively wider than the rectangle keeps the full width and loses height. A
    // 200x100 sprite in a 100x100 rectangle gets height 50, and a pivot.y of 0.5 raises it by 25.
    if (spriteAspect > rectAspect) {
        out.height = r.width / spriteAspect;
        out.y += (r.height - out.height) * pivot.y;
    } else {
        out.width = r.height * spriteAspect;
        out.x += (r.width - out.width) * pivot.x;
    }
    return out;
}

Rect ImageGeometry::LinearFill(bool horizontal, int origin, float amount) {
    const float a = Mathf::Clamp01(amount);
    if (horizontal) return origin == 1 ? Rect{1 - a, 0, a, 1} : Rect{0, 0, a, 1};
    return origin == 1 ? Rect{0, 1 - a, 1, a} : Rect{0, 0, 1, a};
}

std::vector<Vec2> ImageGeometry::RadialFill(float amount, int origin, bool clockwise) {
    const float a = Mathf::Clamp01(amount);
    if (a <= 0) return {};
    static constexpr float ORIGIN_ANGLE[4] = {-90, 0, 90, 180};
    const float start = ORIGIN_ANGLE[std::clamp(origin, 0, 3)];
    const float sweep = a * 360.0f;
    const float dir = clockwise ? -1.0f : 1.0f;
    // The point where a ray from the centre at `deg` leaves the unit square.
    auto edge = [](float deg) {
        const float x = std::cos(deg * DEG2RAD), y = std::sin(deg * DEG2RAD);
        // The larger component reaches the side first, at distance 0.5 from the centre. At 45
        // degrees both are about 0.707, so the point is the corner (1, 1).
        const float t = 0.5f / std::max(std::fabs(x), std::fabs(y));
        return Vec2{0.5f + x * t, 0.5f + y * t};
    };
    std::vector<Vec2> poly{{0.5f, 0.5f}, edge(start)};
    // The square's corners the sweep passes, in sweep order.
    std::vector<std::pair<float, Vec2>> corners;
    static constexpr float CORNER_ANGLE[4] = {45, 135, 225, 315};
    static const Vec2 CORNER[4] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
        // Degrees travelled from the start to this corner in the sweep's direction; adding 720
        // keeps the fmod input positive. Clockwise from the bottom (-90), the corner at 225 gives
        // -315 + 720 = 405, hence 45.
        float along = std::fmod(dir * (CORNER_ANGLE[i] - start) + 720.0f, 360.0f);
        // The comparisons are strict because the sweep's two end points are added separately by
        // edge().
        if (along > 0 && along < sweep) corners.push_back({along, CORNER[i]});
    }
    // The table runs counter-clockwise from 45 degrees, so without sorting the outline could cross
    // itself.
    std::sort(corners.begin(), corners.end(), [](auto& l, auto& r) { return l.first < r.first; });
    for (auto& c : corners) poly.push_back(c.second);
    poly.push_back(edge(start + dir * sweep));
    return poly;
}

// The modulo closes the outline, and the absolute value makes the winding irrelevant. Fewer than
// three points give 0.
float ImageGeometry::PolygonArea(const std::vector<Vec2>& p) {
    float sum = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % p.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return std::fabs(sum) / 2;
}

} // namespace capy
