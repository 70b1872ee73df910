#pragma once
#include "engine/Animatable.h"
#include <array>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace capy {

/// The rectangle of an interface object, laid out against its parent's rectangle.
///
/// Coordinates. Lengths are canvas units. The root canvas object stands at the screen's centre
/// with a scale of the canvas scale factor, so the world position of any interface object is
/// in screen pixels (origin bottom-left) and a canvas unit covers scaleFactor pixels.
///
/// Layout. `anchorMin`/`anchorMax` are fractions of the parent's rectangle; `sizeDelta` is the
/// size beyond the anchors' spread; `anchoredPosition` places the pivot relative to the anchor
/// point (the anchors interpolated by the pivot). Each layout pass (before input handling and
/// before drawing, or on Refresh) writes the resulting pivot position into the object's
/// Transform localPosition, so the transform's scale and rotation (tweened by popups) compose
/// with the layout as usual. A localPosition changed from outside since the last pass (a world
/// move tween, SetParent keeping the world position) is folded into anchoredPosition.
class RectTransform : public Component, public Animatable {
public:
    enum class eAxis { Horizontal, Vertical };

    void Reflect(Reflector& r) override;
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};

    std::string TypeName() const override { return "RectTransform"; }

    /// The lower-left corner's offset from the lower-left anchor.
    Vec2 offsetMin() const { return anchoredPosition - Vec2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y}; }
    /// The upper-right corner's offset from the upper-right anchor.
    Vec2 offsetMax() const { return anchoredPosition + Vec2{sizeDelta.x * (1 - pivot.x), sizeDelta.y * (1 - pivot.y)}; }
    /// Moves the lower-left corner, keeping the upper-right one.
    void SetOffsetMin(Vec2 value);
    /// Moves the upper-right corner, keeping the lower-left one.
    void SetOffsetMax(Vec2 value);
    /// Sets both anchors to `anchor` (a fixed-size rectangle).
    void SetAnchors(Vec2 anchor) { anchorMin = anchorMax = anchor; }
    /// Stretches over the whole parent with zero offsets.
    void Stretch();

    /// This rectangle in its own local space (origin at the pivot), in canvas units.
    Rect rect() const;
    /// Size in canvas units (the rect's width and height).
    Vec2 size() const;
    /// Makes the size along `axis` equal `size`, whatever the anchors' spread.
    void SetSizeWithCurrentAnchors(eAxis axis, float size);

    /// Lays out the chain from the root canvas down to this object, so the transform and the
    /// corners are current. Cheap; called by the queries below.
    void Refresh();
    /// The four corners in world space (screen pixels for a canvas): bottom-left, bottom-right,
    /// top-right, top-left (the draw list's quad order), after Refresh.
    std::array<Vec3, 4> GetWorldCorners();
    /// The same corners as the last layout pass left them (no Refresh): for the draw and
    /// raycast passes, which lay the canvas out first.
    std::array<Vec3, 4> LaidOutCorners() const;
    /// The axis-aligned screen-pixel bounds of the world corners.
    Rect ScreenRect();
    /// A screen point (pixels) in this rectangle's local space (canvas units, origin at the pivot).
    Vec2 ScreenToLocal(Vec2 screen);

    /// Animation hook: "anchoredPosition.x", "anchoredPosition.y", "sizeDelta.x", "sizeDelta.y".
    bool SetAnimatedFloat(const std::string& property, float value) override;
    std::optional<float> GetAnimatedFloat(const std::string& property) const override;

    /// Layout step: places this object against `parentRect` (the parent's local rect). Called
    /// by the canvas pass and by Refresh; game code need not call it.
    void ApplyLayout(const Rect& parentRect);
    /// The parent's RectTransform, or nullptr (then the parent rectangle is empty).
    RectTransform* parentRect() const;

private:
    Vec3 driven_{};
    bool hasDriven_ = false;
};

} // namespace capy
