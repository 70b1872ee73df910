/*
 * Validates a polygon's points and turns them into a convex shape in world space. WorldShape
 * checks the points again on each call, so edits to them take effect at the next query. Refused
 * points yield no shape, and reported_ remembers the last message so that repeated queries do not
 * print it again.
 */
#include "engine/PolygonCollider2D.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "engine/GameObject.h"
#include "engine/Reflect.h"

namespace capy {

namespace {
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
} // namespace

std::string PolygonCollider2D::CheckPoints(const std::vector<Vec2>& pts) {
    const int n = static_cast<int>(pts.size());
    if (n < 3) return "needs at least 3 points, has " + std::to_string(n);
    if (n > ConvexShape2D::MAX_POINTS)
        return "has " + std::to_string(n) + " points, at most " + std::to_string(ConvexShape2D::MAX_POINTS) +
               " are allowed";
    float area2 = 0, extent = 0;
    for (int i = 0; i < n; ++i) {
        const Vec2 a = pts[static_cast<std::size_t>(i)];
        const Vec2 b = pts[static_cast<std::size_t>((i + 1) % n)];
        if (!std::isfinite(a.x) || !std::isfinite(a.y)) return "has a point that is not a finite number";
        // Sums to twice the signed area: a unit square gives 2 counter-clockwise and -2 clockwise.
        area2 += Cross(a, b);
        extent = std::max(extent, std::max(std::fabs(a.x), std::fabs(a.y)));
    }
    // Areas and cross products grow with the square of the coordinates, so the tolerance does too:
    // an extent of 10 gives 1e-4, and extents up to 1 give 1e-6.
    const float eps = 1e-6f * std::max(1.0f, extent * extent);
    if (std::fabs(area2) <= eps) return "encloses no area";
    // Every point on the inner side of every edge: this also refuses self-crossing stars.
    const float winding = area2 > 0 ? 1.0f : -1.0f;
    for (int i = 0; i < n; ++i) {
        const Vec2 a = pts[static_cast<std::size_t>(i)];
        const Vec2 edge = pts[static_cast<std::size_t>((i + 1) % n)] - a;
        if (Vec2::Dot(edge, edge) <= eps) return "has two equal neighbouring points";
        for (int j = 0; j < n; ++j)
            if (winding * Cross(edge, pts[static_cast<std::size_t>(j)] - a) < -eps) return "is not convex";
    }
    return {};
}

float PolygonCollider2D::LocalReach() const {
    float reach = 0;
    // The farthest point of a convex polygon is a corner, so checking the corners is enough.
    // Offset (1, 0) and point (2, 0) reach 3.
    for (Vec2 p : points) reach = std::max(reach, (offset + p).Length());
    return reach;
}

std::string PolygonCollider2D::shapeError() const {
    const std::string why = CheckPoints(points);
    return why.empty() ? why : "PolygonCollider2D on '" + gameObject().Path() + "' " + why;
}

std::optional<ConvexShape2D> PolygonCollider2D::WorldShape() const {
    if (std::string why = shapeError(); !why.empty()) {
        if (why != reported_) std::cerr << why << "; it is ignored\n";
        reported_ = std::move(why);
        return std::nullopt;
    }
    // Forgetting the message once the points are usable lets the same error be printed if it comes
    // back.
    reported_.clear();
    const WorldFrame f = Frame();
    ConvexShape2D s;
    s.count = static_cast<int>(points.size());
    for (int i = 0; i < s.count; ++i)
        s.points[static_cast<std::size_t>(i)] = f.Apply(points[static_cast<std::size_t>(i)]);
    return s;
}

void PolygonCollider2D::Reflect(Reflector& r) {
    r.Field("offset", offset);
    r.Field("points", points);
}

} // namespace capy
