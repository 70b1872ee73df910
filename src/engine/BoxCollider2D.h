#pragma once
#include "engine/Collider2D.h"

namespace capy {

/// A rectangle collider, centred on `offset` in the object's local space and turned, scaled
/// (and skewed, under non-uniformly scaled turned parents) with the object. Exact: its edges lie
/// at ±size/2, with no skin. `edgeRadius` rounds it, growing every side by that much.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};
    float edgeRadius = 0;

    std::string TypeName() const override { return "BoxCollider2D"; }
    void Reflect(Reflector& r) override;
    /// The four world corners and the scaled edge radius (negative sizes count as their size).
    std::optional<ConvexShape2D> WorldShape() const override;

protected:
    float LocalReach() const override;
};

} // namespace capy
