#pragma once
#include <optional>

#include "engine/PhysicsTypes.h"

namespace capy {

/// Where a cast shape first touched a fixed shape.
struct ShapeContact {
    float distance = 0;
    Vec2 point;
    Vec2 normal;
};

/// Exact distance and cast tests between two convex shapes; the physics queries' only contact
/// with the geometry library. Shapes are taken exactly as given: no skin is added.
class ShapeDistance {
public:
    /// The gap between the two surfaces: positive apart, 0 touching, negative overlapping
    /// (the overlap depth is only reliable down to the sum of the radii).
    static float Gap(const ConvexShape2D& a, const ConvexShape2D& b);

    /// Moves `moving` from where it stands along the unit `direction` over `distance` (which
    /// may be infinite) and returns where it first comes within `tolerance` of `fixed`:
    /// distance 0 when it already does at the start; nothing when it never does. A graze whose
    /// closest approach lies within `tolerance` is a hit at that closest approach.
    /// `origin` is reported as the point of a hit at distance 0.
    /// Whether a shape within `moving`, moved along the unit `direction` over `distance` (0 for an
    /// overlap test, possibly infinite), can come within `tolerance` of a shape within `fixed`.
    /// Cheap and conservative: false means they never meet.
    static bool MayMeet(BoundingCircle2D fixed, BoundingCircle2D moving, Vec2 direction, float distance,
                        float tolerance);
    /// A circle holding the shape.
    static BoundingCircle2D BoundsOf(const ConvexShape2D& shape);

    static std::optional<ShapeContact> Cast(const ConvexShape2D& fixed, const ConvexShape2D& moving, Vec2 origin,
                                            Vec2 direction, float distance, float tolerance);
};

} // namespace capy
