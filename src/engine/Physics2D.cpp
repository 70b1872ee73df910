/*
 * Answers shape casts and overlap tests by scanning one flat list of registered colliders. The
 * public queries build a convex shape with Circle or Box and pass it to Cast or Overlap, which
 * filter alike: layer and state first, then bounding circles, then exact geometry from
 * ShapeDistance. Collider2D adds and removes entries through Register and Unregister. Removal
 * leaves a null that the query loops skip until Compact closes the gaps. List order must survive
 * all of this, because it settles ties between hits and decides which overlap is first.
 */
#include "engine/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/Collider2D.h"
#include "engine/ShapeDistance.h"

namespace capy {

namespace {

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Looks only at the first `count` points, as the rest of the array is unused; a shape with no
// points is rejected too.
bool Finite(const ConvexShape2D& s) {
    for (int i = 0; i < s.count; ++i)
        if (!Finite(s.points[static_cast<std::size_t>(i)])) return false;
    return s.count > 0 && std::isfinite(s.radius);
}

// One point grown by the radius. A negative radius counts by its magnitude, and 0 leaves a bare
// point, which OverlapPoint relies on.
ConvexShape2D Circle(Vec2 centre, float radius) {
    ConvexShape2D s;
    s.points[0] = centre;
    s.count = 1;
    s.radius = std::fabs(radius);
    return s;
}

// `ax` and `ay` run from the centre to the middle of two adjacent sides, so a size of (2, 1)
// scales them by 1 and 0.5. The corners follow the outline in order, and negative sizes count by
// magnitude.
ConvexShape2D Box(Vec2 centre, Vec2 size, float angleDegrees) {
    const Vec2 ax = Mathf::Direction(angleDegrees) * (std::fabs(size.x) / 2);
    const Vec2 ay = Mathf::Direction(angleDegrees + 90) * (std::fabs(size.y) / 2);
    ConvexShape2D s;
    s.points[0] = centre - ax - ay;
    s.points[1] = centre + ax - ay;
    s.points[2] = centre + ax + ay;
    s.points[3] = centre - ax + ay;
    s.count = 4;
    return s;
}

} // namespace

// Colliders may outlive the service, so their back pointers are cleared; Unregister's holes are
// skipped.
Physics2D::~Physics2D() {
    for (Collider2D* c : colliders_)
        if (c) c->registry_ = nullptr;
}

// The range check comes first because shifting a 32-bit value by a negative amount or by 32 and
// more is undefined. As unsigned, -1 has all 32 bits set; a mask of 5 takes layers 0 and 2.
bool Physics2D::InMask(int layer, int layerMask) {
    if (layer < 0 || layer > 31) return false;
    return ((static_cast<std::uint32_t>(layerMask) >> layer) & 1u) != 0;
}

// Registering twice is ignored, so a collider keeps its place and appears once.
void Physics2D::Register(Collider2D& collider) {
    if (collider.registry_ == this) return;
    collider.registryIndex_ = colliders_.size();
    colliders_.push_back(&collider);
    collider.registry_ = this;
}

// The stored index finds the slot without a search. Compaction runs once holes exceed half the
// slots: with 10 slots, the sixth removal triggers it.
void Physics2D::Unregister(Collider2D& collider) {
    if (collider.registry_ != this) return;
    colliders_[collider.registryIndex_] = nullptr;
    collider.registry_ = nullptr;
    if (++holes_ * 2 > colliders_.size()) Compact();
}

// Callable from const queries because it changes only the mutable list and hole count, along with
// the indices held by the colliders.
void Physics2D::Compact() const {
    if (holes_ == 0) return;
    std::erase(colliders_, nullptr);
    // Every index behind a closed hole has shifted; with an old one, Unregister would clear
    // another collider's slot.
    for (std::size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->registryIndex_ = i;
    holes_ = 0;
}

// Compacts first so that callers meet no nulls. The reference is to the live list, which later
// registrations and removals change.
const std::vector<Collider2D*>& Physics2D::colliders() const {
    Compact();
    return colliders_;
}

bool Physics2D::Takes(const Collider2D& c, int layerMask) const {
    // A destroyed object stays in the scene until the frame ends; it no longer blocks anything.
    // The layer first: most queries want one layer of many, and it costs one compare.
    return InMask(c.gameObject().layer, layerMask) && c.isActiveAndEnabled() && !c.IsPendingDestroy() &&
           !c.gameObject().IsPendingDestroy();
}

std::vector<RaycastHit2D> Physics2D::Cast(const ConvexShape2D& shape, Vec2 origin, Vec2 direction, float distance,
                                          int layerMask) const {
    std::vector<RaycastHit2D> hits;
    // An infinite distance passes, since only NaN is refused here; origin, direction and shape
    // must be finite.
    if (!Finite(shape) || !Finite(origin) || !Finite(direction) || std::isnan(distance)) return hits;
    const Vec2 dir = direction.Normalized();
    const float reach = std::max(distance, 0.0f);

    struct Found {
        RaycastHit2D hit;
        // Index in `colliders_`. Holes leave gaps in the numbering but do not disturb the relative
        // order.
        std::size_t order;
    };
    std::vector<Found> found;
    const BoundingCircle2D castBounds = ShapeDistance::BoundsOf(shape);
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D* c = colliders_[i];
        if (!c || !Takes(*c, layerMask)) continue;
        // The cheap test gets the same tolerance as the exact one, so that a collider which merely
        // touches is not rejected early.
        if (!ShapeDistance::MayMeet(c->WorldBounds(), castBounds, dir, reach, TOUCH_TOLERANCE)) continue;
        const std::optional<ConvexShape2D> target = c->WorldShape();
        if (!target || !Finite(*target)) continue;
        const auto contact = ShapeDistance::Cast(*target, shape, origin, dir, reach, TOUCH_TOLERANCE);
        if (!contact) continue;
        RaycastHit2D hit;
        hit.collider = c;
        hit.point = contact->point;
        hit.normal = contact->normal;
        hit.distance = contact->distance;
        // A hit at 2 in a cast of 8 gives 0.25. Zero and infinite reach are kept out of the
        // division and give 0.
        hit.fraction = std::isfinite(reach) && reach > 0 ? contact->distance / reach : 0.0f;
        found.push_back({hit, i});
    }

    // Sorts on exact distance first. A comparison with tolerance would not be a valid sort order:
    // a can tie with b and b with c while a and c differ.
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& a, const Found& b) { return a.hit.distance < b.hit.distance; });
    // Runs of nearly equal distances go back to registration order.
    for (std::size_t start = 0; start < found.size();) {
        // Each hit is compared with its neighbour, not with the start of the run, so ties chain:
        // 1.000000, 1.000008 and 1.000016 form one run although its ends are more than
        // EQUAL_DISTANCE apart.
        std::size_t end = start + 1;
        while (end < found.size() && found[end].hit.distance - found[end - 1].hit.distance <= EQUAL_DISTANCE) ++end;
        std::sort(found.begin() + static_cast<std::ptrdiff_t>(start), found.begin() + static_cast<std::ptrdiff_t>(end),
                  [](const Found& a, const Found& b) { return a.order < b.order; });
        start = end;
    }
    hits.reserve(found.size());
    for (const Found& f : found) hits.push_back(f.hit);
    return hits;
}

// Results need no sorting, since the scan itself follows registration order; `firstOnly` can
// therefore stop at the first match.
std::vector<Collider2D*> Physics2D::Overlap(const ConvexShape2D& shape, int layerMask, bool firstOnly) const {
    std::vector<Collider2D*> out;
    if (!Finite(shape)) return out;
    const BoundingCircle2D bounds = ShapeDistance::BoundsOf(shape);
    for (Collider2D* c : colliders_) {
        if (!c || !Takes(*c, layerMask)) continue;
        // No direction and no reach turn the sweep test into one for a shape at rest.
        if (!ShapeDistance::MayMeet(c->WorldBounds(), bounds, {}, 0, TOUCH_TOLERANCE)) continue;
        const std::optional<ConvexShape2D> target = c->WorldShape();
        if (!target || !Finite(*target)) continue;
        // A gap of 0.00005 still counts as touching, one of 0.001 does not.
        if (ShapeDistance::Gap(*target, shape) > TOUCH_TOLERANCE) continue;
        out.push_back(c);
        if (firstOnly) break;
    }
    return out;
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                                   int layerMask) const {
    return Cast(Circle(origin, radius), origin, direction, distance, layerMask);
}

// Runs the full cast, because the front hit is known only after sorting; among tied hits it is the
// one registered earliest.
std::optional<RaycastHit2D> Physics2D::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                                  int layerMask) const {
    auto hits = CircleCastAll(origin, radius, direction, distance, layerMask);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit2D> Physics2D::BoxCastAll(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction,
                                                float distance, int layerMask) const {
    // Refused before Box derives corners from the angle; the result is empty, as for other
    // non-finite input.
    if (!std::isfinite(angleDegrees)) return {};
    return Cast(Box(origin, size, angleDegrees), origin, direction, distance, layerMask);
}

std::optional<RaycastHit2D> Physics2D::BoxCast(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction,
                                               float distance, int layerMask) const {
    auto hits = BoxCastAll(origin, size, angleDegrees, direction, distance, layerMask);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

Collider2D* Physics2D::OverlapCircle(Vec2 point, float radius, int layerMask) const {
    auto found = Overlap(Circle(point, radius), layerMask, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 point, float radius, int layerMask) const {
    return Overlap(Circle(point, radius), layerMask, false);
}

// A circle of radius 0 is the point itself, so colliders within TOUCH_TOLERANCE of it are found as
// well.
Collider2D* Physics2D::OverlapPoint(Vec2 point, int layerMask) const { return OverlapCircle(point, 0, layerMask); }

Collider2D* Physics2D::OverlapBox(Vec2 point, Vec2 size, float angleDegrees, int layerMask) const {
    if (!std::isfinite(angleDegrees)) return nullptr;
    auto found = Overlap(Box(point, size, angleDegrees), layerMask, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 point, Vec2 size, float angleDegrees, int layerMask) const {
    if (!std::isfinite(angleDegrees)) return {};
    return Overlap(Box(point, size, angleDegrees), layerMask, false);
}

} // namespace capy
