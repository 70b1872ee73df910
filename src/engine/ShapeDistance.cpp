#include "engine/ShapeDistance.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>

namespace capy {

namespace {

// b2ShapeCast is not used: measured on this release it stops short of or past the true contact
// by the 0.01 polygon skin depending on the pair of shapes (circle against circle late, a point
// against a box early), misses casts that end within 0.01 past the contact and misses grazes
// within 0.01 of tangent. Conservative advancement on exact b2Distance results has none of that.

// Newton steps on a convex gap stay short of the contact; a handful suffice away from grazes.
constexpr int MAX_STEPS = 32;
constexpr int GRAZE_BISECTIONS = 30;
// Closing speeds below this (per unit of travel) mean the shapes are sliding past each other.
constexpr float MIN_CLOSING = 1e-6f;

struct Proxy {
    b2Vec2 v[2 * ConvexShape2D::MAX_POINTS];
    int count = 0;
    float radius = 0;
};

// Measured relative to `ref` so that coordinates stay small whatever the world position.
Proxy ToProxy(const ConvexShape2D& s, Vec2 ref) {
    Proxy p;
    p.count = std::clamp(s.count, 1, ConvexShape2D::MAX_POINTS);
    for (int i = 0; i < p.count; ++i) p.v[i].Set(s.points[i].x - ref.x, s.points[i].y - ref.y);
    if (s.count <= 0) p.v[0].Set(0, 0);
    p.radius = std::fabs(s.radius);
    return p;
}

struct Measure {
    float gap = 0;
    b2Vec2 pointA{0, 0};
    // Unit vector from the fixed shape toward the moving one; zero when the cores touch.
    b2Vec2 normal{0, 0};
};

Measure MeasureAt(const Proxy& a, const Proxy& b, b2Vec2 shiftB) {
    b2DistanceInput in;
    in.proxyA.Set(a.v, a.count, 0);
    in.proxyB.Set(b.v, b.count, 0);
    in.transformA.SetIdentity();
    in.transformB.Set(shiftB, 0);
    in.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    Measure m;
    m.gap = out.distance - a.radius - b.radius;
    m.pointA = out.pointA;
    if (out.distance > 1e-7f) m.normal = (1.0f / out.distance) * (out.pointB - out.pointA);
    return m;
}

// How far along `direction` the two circles can still touch; negative when they never do.
float LastTouch(BoundingCircle2D fixed, BoundingCircle2D moving, Vec2 direction, float tolerance) {
    const Vec2 rel = fixed.centre - moving.centre;
    const float reach = fixed.radius + moving.radius + 2 * tolerance;
    const float across = direction.x * rel.y - direction.y * rel.x;
    if (!(std::fabs(across) <= reach)) return -1;
    return Vec2::Dot(rel, direction) + reach;
}

} // namespace

BoundingCircle2D ShapeDistance::BoundsOf(const ConvexShape2D& s) {
    const int n = std::clamp(s.count, 1, ConvexShape2D::MAX_POINTS);
    Vec2 lo = s.points[0], hi = s.points[0];
    for (int i = 1; i < n; ++i) {
        lo = {std::min(lo.x, s.points[i].x), std::min(lo.y, s.points[i].y)};
        hi = {std::max(hi.x, s.points[i].x), std::max(hi.y, s.points[i].y)};
    }
    BoundingCircle2D b{(lo + hi) * 0.5f, 0};
    for (int i = 0; i < n; ++i) b.radius = std::max(b.radius, Vec2::Distance(b.centre, s.points[i]));
    b.radius += std::fabs(s.radius);
    return b;
}

bool ShapeDistance::MayMeet(BoundingCircle2D fixed, BoundingCircle2D moving, Vec2 direction, float distance,
                            float tolerance) {
    const float reach = fixed.radius + moving.radius + 2 * tolerance;
    const Vec2 rel = fixed.centre - moving.centre;
    if (Vec2::Dot(rel, rel) <= reach * reach) return true;
    if (!(distance > 0)) return false;
    // Circles that first touch beyond the cast's end never meet within it.
    if (Vec2::Dot(rel, direction) - reach > distance) return false;
    return LastTouch(fixed, moving, direction, tolerance) >= 0;
}

float ShapeDistance::Gap(const ConvexShape2D& a, const ConvexShape2D& b) {
    const Vec2 ref = b.count > 0 ? b.points[0] : Vec2{};
    return MeasureAt(ToProxy(a, ref), ToProxy(b, ref), b2Vec2(0, 0)).gap;
}

std::optional<ShapeContact> ShapeDistance::Cast(const ConvexShape2D& fixed, const ConvexShape2D& moving, Vec2 origin,
                                                Vec2 direction, float distance, float tolerance) {
    const Vec2 ref = moving.count > 0 ? moving.points[0] : origin;
    const Proxy a = ToProxy(fixed, ref);
    const Proxy b = ToProxy(moving, ref);

    Measure m = MeasureAt(a, b, b2Vec2(0, 0));
    if (m.gap <= tolerance) return ShapeContact{0, origin, -direction};
    if (!(distance > 0) || Vec2::Dot(direction, direction) < 0.5f) return std::nullopt;

    // Past the point where the bounding circles part for good nothing can be met, which also
    // turns an unlimited cast into a finite one.
    const float last = LastTouch(BoundsOf(fixed), BoundsOf(moving), direction, tolerance);
    if (last < 0) return std::nullopt;
    const float travel = std::min(distance, last);
    const b2Vec2 d(direction.x, direction.y);

    // Hit or miss is decided once, against the whole swept shape.
    Proxy swept = b;
    for (int i = 0; i < b.count; ++i) swept.v[b.count + i] = b.v[i] + travel * d;
    swept.count = 2 * b.count;
    if (MeasureAt(a, swept, b2Vec2(0, 0)).gap > tolerance) return std::nullopt;

    float t = 0;
    b2Vec2 lastNormal = m.normal;
    const float contactGap = tolerance * 0.01f;
    for (int step = 0; step < MAX_STEPS && m.gap > contactGap && t < travel; ++step) {
        const float closing = -b2Dot(d, m.normal);
        if (closing < MIN_CLOSING) break; // a graze at its closest approach
        const float next = std::min(t + m.gap / closing, travel);
        Measure mn = MeasureAt(a, b, next * d);
        if (b2Dot(d, mn.normal) > 0 && mn.gap > contactGap) {
            // Stepped past the closest approach of a graze without touching: find it.
            float lo = t, hi = next;
            for (int i = 0; i < GRAZE_BISECTIONS; ++i) {
                const float mid = 0.5f * (lo + hi);
                Measure mm = MeasureAt(a, b, mid * d);
                if (b2Dot(d, mm.normal) < 0) {
                    lo = mid;
                    m = mm;
                } else {
                    hi = mid;
                }
            }
            t = lo;
            break;
        }
        t = next;
        m = mn;
        if (m.normal.LengthSquared() > 0) lastNormal = m.normal;
    }

    ShapeContact hit;
    hit.distance = t;
    const b2Vec2 n = m.normal.LengthSquared() > 0 ? m.normal : lastNormal;
    if (n.LengthSquared() > 0) {
        hit.normal = {n.x, n.y};
        const b2Vec2 p = m.pointA + a.radius * n;
        hit.point = {p.x + ref.x, p.y + ref.y};
    } else {
        hit.normal = -direction;
        hit.point = {m.pointA.x + ref.x, m.pointA.y + ref.y};
    }
    return hit;
}

} // namespace capy
