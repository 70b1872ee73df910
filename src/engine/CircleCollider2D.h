#pragma once
#include <cmath>

#include "engine/Collider2D.h"

namespace capy {

/// A circle collider. Its world radius is `radius` times the larger of the object's two world
/// scale factors, so it stays a circle under any scale.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    std::string TypeName() const override { return "CircleCollider2D"; }
    void Reflect(Reflector& r) override;
    /// The world circle: one point and a radius (a negative radius counts as its size).
    std::optional<ConvexShape2D> WorldShape() const override;

protected:
    float LocalReach() const override { return offset.Length() + std::fabs(radius); }
};

} // namespace capy
