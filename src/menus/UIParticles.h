#pragma once
#include <string>

#include "engine/Graphic.h"

namespace capy {

/// Draws the particle effect on its own object on the interface canvas, which the world pass
/// leaves out: particles are laid out in canvas units about the object and follow its scale.
class UIParticles : public Graphic {
public:
    std::string TypeName() const override { return "UIParticles"; }
    void Reflect(Reflector& r) override;

    void Draw(DrawList& out, const DrawContext& context) override;
    /// Decoration only: never stops a touch.
    bool HitTest(Vec2) const override { return false; }
};

} // namespace capy
