#pragma once
#include <limits>
#include <optional>
#include <vector>

#include "engine/Engine.h"
#include "engine/PhysicsTypes.h"

namespace capy {

class Collider2D;

/// The 2D physics queries: shape casts and overlap tests against the enabled colliders of
/// active objects, filtered by layer mask (bit `1 << gameObject.layer`). Pure queries: nothing
/// moves and no step is needed; shapes are read from the transforms when a query runs.
///
/// Geometry is exact: boxes and polygons have no skin (the 0.01 one the geometry library gives
/// polygons is left out), so a 0.6 box is 0.6 wide. Surfaces at most TOUCH_TOLERANCE apart
/// touch, and touching counts as meeting, the same way in overlap tests, at the start of a cast,
/// at the end of a cast's distance and for a cast grazing past a collider: a graze at 0.01
/// misses, one within 1e-4 is met (at its closest approach). A collider overlapping or touching
/// the cast shape at its origin is met at distance 0, however the cast is aimed.
/// Distances within EQUAL_DISTANCE of each other count as equal and keep registration order
/// (the order in which colliders were last enabled). Needs the world near the origin, in units
/// near 1 (the game's board spans a few units).
class Physics2D : public EngineService {
public:
    /// A cast distance with no end: the cast reaches every collider ahead, however far.
    static constexpr float UNLIMITED = std::numeric_limits<float>::infinity();
    /// A mask holding every layer.
    static constexpr int ALL_LAYERS = -1;
    /// Surfaces at most this far apart (world units) touch.
    static constexpr float TOUCH_TOLERANCE = 1e-4f;
    /// Hit distances at most this far apart are ties.
    static constexpr float EQUAL_DISTANCE = 1e-5f;

    Physics2D() = default;
    ~Physics2D() override;
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    /// Every collider in `layerMask` met by a circle of `radius` moved from `origin` along
    /// `direction` (any length; zero casts nowhere) over `distance` (UNLIMITED allowed, negative
    /// as 0), nearest first. Non-finite input other than an UNLIMITED distance meets nothing.
    std::vector<RaycastHit2D> CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance = UNLIMITED,
                                            int layerMask = ALL_LAYERS) const;
    /// The nearest collider CircleCastAll would meet.
    std::optional<RaycastHit2D> CircleCast(Vec2 origin, float radius, Vec2 direction, float distance = UNLIMITED,
                                           int layerMask = ALL_LAYERS) const;
    /// As CircleCastAll, with a box of `size` centred on `origin` and turned by `angleDegrees`.
    std::vector<RaycastHit2D> BoxCastAll(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction,
                                         float distance = UNLIMITED, int layerMask = ALL_LAYERS) const;
    /// The nearest collider BoxCastAll would meet.
    std::optional<RaycastHit2D> BoxCast(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction,
                                        float distance = UNLIMITED, int layerMask = ALL_LAYERS) const;

    /// The first collider (registration order) in `layerMask` overlapping or touching the circle.
    Collider2D* OverlapCircle(Vec2 point, float radius, int layerMask = ALL_LAYERS) const;
    /// Every such collider, in registration order.
    std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius, int layerMask = ALL_LAYERS) const;
    /// The first collider containing or touching `point`.
    Collider2D* OverlapPoint(Vec2 point, int layerMask = ALL_LAYERS) const;
    /// The first collider overlapping or touching a box of `size` centred on `point`, turned by
    /// `angleDegrees`.
    Collider2D* OverlapBox(Vec2 point, Vec2 size, float angleDegrees, int layerMask = ALL_LAYERS) const;
    /// Every such collider, in registration order.
    std::vector<Collider2D*> OverlapBoxAll(Vec2 point, Vec2 size, float angleDegrees, int layerMask = ALL_LAYERS) const;

    /// The registered colliders, in registration order.
    const std::vector<Collider2D*>& colliders() const;
    /// Whether `layer` (0..31) is in `layerMask`; layers outside 0..31 are in no mask.
    static bool InMask(int layer, int layerMask);

private:
    friend class Collider2D;
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);

    bool Takes(const Collider2D& collider, int layerMask) const;
    std::vector<RaycastHit2D> Cast(const ConvexShape2D& shape, Vec2 origin, Vec2 direction, float distance,
                                   int layerMask) const;
    std::vector<Collider2D*> Overlap(const ConvexShape2D& shape, int layerMask, bool firstOnly) const;

    /// Closes the holes Unregister left, keeping the order.
    void Compact() const;

    // A collider leaves a hole (null) at its place, so that removing many (a board given back
    // to the pool) does not shift the rest each time; the holes are closed once they are half.
    mutable std::vector<Collider2D*> colliders_;
    mutable std::size_t holes_ = 0;
};

} // namespace capy
