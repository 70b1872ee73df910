#pragma once
#include <vector>

#include "engine/Collider2D.h"

namespace capy {

/// A convex polygon collider of 3 to ConvexShape2D::MAX_POINTS points in the object's local
/// space (moved by `offset`), in either winding. Exact, with no skin. A polygon that is not
/// convex, has too few or too many points or encloses no area is refused: it is never met, and
/// shapeError says why (also written once to the error stream).
class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vec2> points;

    std::string TypeName() const override { return "PolygonCollider2D"; }
    void Reflect(Reflector& r) override;
    /// The world polygon; nothing while the points are refused.
    std::optional<ConvexShape2D> WorldShape() const override;
    /// Why `points` are refused, naming the object; empty when they are usable.
    std::string shapeError() const override;

    /// Why these points cannot make a collider; empty when they can.
    static std::string CheckPoints(const std::vector<Vec2>& points);

protected:
    float LocalReach() const override;

private:
    mutable std::string reported_;
};

} // namespace capy
