#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace capy {

class PolygonCollider2D;

/// The edit ConfigColidder applies to a collider path.
enum class eTypeConfigPolygonCollider { Add = 0, Ratio = 1, FlipX = 2 };

/// An authoring tool that reshapes a polygon collider's path: offset, scale or mirror. Nothing
/// happens at run time; the authoring side calls Apply after each change of a setting.
class ConfigColidder : public Component {
public:
    PolygonCollider2D* polygonCollider = nullptr;
    capy::eTypeConfigPolygonCollider eTypeConfigPolygonCollider = capy::eTypeConfigPolygonCollider::Add;
    /// Offset added to every point by Add.
    Vec2 diff{};
    /// Factor of both coordinates for Ratio.
    float ratio = 1;
    /// The path edited; a polygon collider here has the one path 0.
    int index = 0;

    std::string TypeName() const override { return "ConfigColidder"; }
    void Reflect(Reflector& r) override;

    /// Applies the edit once more to the path as it now is and writes it back. Nothing without
    /// a collider or for a path the collider does not have.
    void Apply();
};

} // namespace capy
