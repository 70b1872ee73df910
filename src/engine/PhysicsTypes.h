#pragma once
#include <array>

#include "engine/Math.h"

namespace capy {

class Collider2D;

/// One collider met by a cast.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    /// Contact point on the collider's surface; the cast's origin for a hit at distance 0.
    Vec2 point;
    /// Surface normal of the collider at `point`, pointing back at the cast shape; the reverse of
    /// the cast direction for a hit at distance 0.
    Vec2 normal;
    /// How far the cast shape travelled before touching (0 when touching or overlapping at the start).
    float distance = 0;
    /// `distance` over the cast's distance; 0 for an unlimited cast.
    float fraction = 0;
};

/// A circle holding a shape, for cheap rejection.
struct BoundingCircle2D {
    Vec2 centre;
    float radius = 0;
};

/// A convex shape in world space: the convex hull of `count` points grown by `radius`
/// (one point and a radius make a circle). At most MAX_POINTS points.
struct ConvexShape2D {
    static constexpr int MAX_POINTS = 8;
    std::array<Vec2, MAX_POINTS> points{};
    int count = 0;
    float radius = 0;
};

} // namespace capy
