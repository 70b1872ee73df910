#pragma once
#include <string>

#include "engine/Graphic.h"
#include "engine/Object.h"

namespace capy {

class RectTransform;

/// The tutorial's dark panel: fills its rectangle with `color` except for a rectangular hole
/// (corners rounded by `cornerRadius` canvas units). Touches on the dark part stop here;
/// touches inside the hole pass through to whatever lies below, interface or board.
///
/// The hole is the rectangle of `hole` when set (another object's rectangle, so its anchored
/// position and size can be tweened: a closing hole), else `holePosition`/`holeSize` in this
/// panel's local space (origin at its pivot). An inactive `hole` object, or a hole of zero
/// size, leaves the whole panel dark. A hole larger than the panel uncovers all of it. The hole
/// object should carry no raycast-target graphic of its own, or it would block the hole.
class HoleMask : public Graphic {
public:
    void Reflect(Reflector& r) override;
    Handle<RectTransform> hole;
    Vec2 holePosition{};
    Vec2 holeSize{};
    float cornerRadius = 0;

    HoleMask() { color = {0, 0, 0, 0.7f}; }

    std::string TypeName() const override { return "HoleMask"; }

    /// The hole in this panel's local space; empty when there is none.
    Rect HoleRect() const;
    /// "alpha", "holeWidth", "holeHeight" (the inline hole's size).
    bool SetAnimatedFloat(const std::string& property, float value) override;
    std::optional<float> GetAnimatedFloat(const std::string& property) const override;

    /// One mesh around the hole, clipped to the panel when the panel is upright.
    void Draw(DrawList& out, const DrawContext& context) override;
    /// Inside the panel and outside the hole.
    bool HitTest(Vec2 screen) const override;

private:
    /// Segments used for a quarter circle of a rounded corner.
    static constexpr int CORNER_SEGMENTS = 8;
};

} // namespace capy
