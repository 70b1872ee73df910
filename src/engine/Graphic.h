#pragma once
#include "engine/Animatable.h"
#include <array>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/DrawList.h"
#include "engine/Math.h"

namespace capy {

class RectTransform;

/// Base of everything the canvas draws (images, texts, the tutorial's dark panel). A graphic
/// fills its object's RectTransform; without one it draws nothing and is never hit.
class Graphic : public Component, public Animatable {
public:
    void Reflect(Reflector& r) override;
    Color color = Color::White();
    /// Whether touches stop at this graphic (alpha plays no part: a clear image still blocks).
    bool raycastTarget = true;

    /// Where and how strongly the canvas pass draws this graphic.
    struct DrawContext {
        int layer = 1;
        int order = 0;
        float alpha = 1; // the canvas groups above, multiplied
    };

    RectTransform* rectTransform() const;

    /// The colour's alpha, for fades.
    void SetAlpha(float alpha) { color.a = alpha; }
    /// Animation and tween hook: "alpha", "color.r", "color.g", "color.b", "color.a" (more in
    /// subclasses). False for an unknown property.
    bool SetAnimatedFloat(const std::string& property, float value) override;
    /// The current value of a property SetAnimatedFloat knows; empty otherwise.
    std::optional<float> GetAnimatedFloat(const std::string& property) const override;

    /// A colour multiplied over `color` by the control that owns this graphic (press tint);
    /// not authored, so the game's own colour changes are kept.
    void SetTint(Color tint) { tint_ = tint; }
    Color tint() const { return tint_; }
    /// An extra alpha factor set by an owning control (a toggle's check mark).
    void SetFadeAlpha(float alpha) { fadeAlpha_ = alpha; }
    float fadeAlpha() const { return fadeAlpha_; }

    /// The colour drawn: color x tint x fade x the groups' alpha.
    Color DrawColor(float groupAlpha) const;

    /// Adds this graphic's commands to `out`. Needs a current layout (the canvas pass).
    virtual void Draw(DrawList& out, const DrawContext& context) = 0;
    /// Whether `screen` (pixels) lies on this graphic's raycast shape: by default its rectangle.
    /// Needs a current layout.
    virtual bool HitTest(Vec2 screen) const;

protected:
    /// A command of `kind` carrying the context's layer and order.
    static DrawCommand MakeCommand(DrawCommand::Kind kind, const DrawContext& context);
    /// Whether `p` lies inside the quad `c` (any winding); false for a degenerate quad.
    static bool QuadContains(const std::array<Vec3, 4>& c, Vec2 p);

private:
    Color tint_ = Color::White();
    float fadeAlpha_ = 1;
};

} // namespace capy
