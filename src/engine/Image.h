#pragma once
#include <string>

#include "engine/Graphic.h"

namespace capy {

/// A sprite (or a plain colour when `sprite` is empty) filling its rectangle: simple,
/// nine-sliced by the sprite's border, or filled part way (bars, timers).
/// Interface sprites are authored in canvas pixels: one sprite pixel is one canvas unit (divided
/// by `pixelsPerUnitMultiplier`).
class Image : public Graphic {
public:
    enum class eType { Simple, Sliced, Filled };
    enum class eFillMethod { Horizontal, Vertical, Radial360 };

    void Reflect(Reflector& r) override;
    std::string sprite;
    eType type = eType::Simple;
    eFillMethod fillMethod = eFillMethod::Horizontal;
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1;

    std::string TypeName() const override { return "Image"; }

    /// Sizes the rectangle to the sprite's own size in canvas units (its anchors collapse to
    /// the lower-left one). Does nothing when the sprite is empty or not found.
    void SetNativeSize();
    /// Fill amount, clamped to 0..1 (for the fill tweens).
    void SetFillAmount(float amount) { fillAmount = Mathf::Clamp01(amount); }
    /// "alpha" and "fillAmount".
    bool SetAnimatedFloat(const std::string& property, float value) override;
    std::optional<float> GetAnimatedFloat(const std::string& property) const override;

    /// A sprite command (simple, sliced with the sprite's border, or a linear fill's part) or
    /// a mesh for a radial fill; nothing when fully transparent, empty or unfilled.
    void Draw(DrawList& out, const DrawContext& context) override;

private:
    void DrawRadial(DrawList& out, const DrawContext& context, const Rect& r, Color tint);
};

} // namespace capy
