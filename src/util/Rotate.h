#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace capy {

/// Spins a decoration about the vertical (y) axis at 100 degrees a second.
///
/// The engine's transforms turn about z only, so the other two angles are shown as an
/// orthographic view would see them: a turn of y degrees about the vertical axis narrows the
/// object to cos(y) of its width (mirroring it past 90 degrees), a turn about x shortens its
/// height by cos(x). The z angle is the transform's own rotation. This is exact for an object
/// whose z angle is a multiple of 180 degrees, the upright decorations it is made for.
class Rotate : public Component {
public:
    static constexpr float SPEED = 100.0f;

    /// World rotation angles in degrees (x, y, z), kept and advanced; read from the object
    /// when the component starts.
    Vec3 angle{};

    std::string TypeName() const override { return "Rotate"; }
    void Reflect(Reflector& r) override;

    /// Takes the object's angles (x and y start at 0) and its local scale as the unturned size.
    void Start() override;
    /// Advances the y angle by SPEED × the frame's scaled time, never wrapped, and applies it.
    void Update() override;

    /// Sets the transform to show `angle` over the unturned size.
    void ApplyAngle();

private:
    Vec3 baseScale_{1, 1, 1};
};

} // namespace capy
