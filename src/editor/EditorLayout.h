#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace capy {

class Camera;
class CanvasScaler;
class LevelDesign;
class RectTransform;
class Transform;

/// Fits the editor to its window, a desktop one as well as a phone's, each frame the screen or
/// the board changes: on a screen wider than tall the two control blocks stand in a column on
/// the left, otherwise side by side along the bottom; the board camera shows the whole board
/// and the spawn anchor below it in the space that is left.
class EditorLayout : public Component {
public:
    /// Canvas units between the blocks and the screen's edges.
    static constexpr float MARGIN = 20;
    /// World units kept free below the board for pieces waiting at the spawn anchor.
    static constexpr float ANCHOR_STRIP = 1.4f;

    Camera* boardCamera = nullptr;
    CanvasScaler* canvasScaler = nullptr;
    RectTransform* fileBlock = nullptr;
    RectTransform* elementBlock = nullptr;
    LevelDesign* levelDesign = nullptr;
    Transform* tempTF = nullptr;

    std::string TypeName() const override { return "EditorLayout"; }
    void Reflect(Reflector& r) override;

    void Update() override;

    /// The screen rectangle (pixels) the board is shown in, as last arranged.
    const Rect& boardArea() const { return boardArea_; }

private:
    void ArrangeBlocks(Vec2 screen);
    void FitCamera(Vec2 screen);

    Rect boardArea_{};
    Vec2 lastScreen_{};
    Rect lastBounds_{};
};

} // namespace capy
