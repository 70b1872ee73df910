#pragma once
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/PhysicsTypes.h"

namespace capy {

class Physics2D;

/// Base of the 2D collision shapes that the physics queries meet. A collider takes part while
/// it is enabled on an object active in the hierarchy: it registers with the engine's Physics2D
/// on enable and leaves on disable or destruction. Its layer is its object's `layer`.
/// The shape follows the transform at query time: world position, z rotation and scale of the
/// object (parents included) applied to the local shape moved by `offset`.
class Collider2D : public Component {
public:
    /// Centre of the shape in the object's local space.
    Vec2 offset;

    ~Collider2D() override;

    /// The shape in world space now; nothing when the authored shape cannot be used
    /// (see shapeError).
    virtual std::optional<ConvexShape2D> WorldShape() const = 0;
    /// Why the authored shape is refused; empty when it is usable.
    virtual std::string shapeError() const { return {}; }
    /// A world circle holding WorldShape, found without building it (no trigonometry for
    /// objects at the root).
    BoundingCircle2D WorldBounds() const;

    /// Joins the engine's Physics2D (created on first use).
    void OnEnable() final;
    /// Leaves it; destruction leaves it too.
    void OnDisable() final;

protected:
    /// World image of a local point of this collider (offset applied).
    struct WorldFrame {
        Vec2 origin, axisX, axisY;
        Vec2 Apply(Vec2 local) const { return origin + axisX * local.x + axisY * local.y; }
    };
    /// The object's local-to-world map for this collider, offset included.
    WorldFrame Frame() const;
    /// The larger of the object's two world scale factors, for round parts of shapes.
    float RoundScale() const;
    /// How far the local shape reaches from the object's origin, offset included, before scaling.
    virtual float LocalReach() const = 0;

private:
    friend class Physics2D;
    Physics2D* registry_ = nullptr;
    std::size_t registryIndex_ = 0; // its place in the registry's list
};

} // namespace capy
