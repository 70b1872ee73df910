#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace capy {

/// Picks the canvas scale factor from the screen size: with eScaleWithScreenSize, the screen is
/// compared with `referenceResolution` along its width and its height and the two ratios are
/// blended in log space by `matchWidthOrHeight` (0 follows the width, 1 the height); with
/// eConstantPixelSize the factor is `constantScaleFactor`.
class CanvasScaler : public Component {
public:
    enum class eScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    void Reflect(Reflector& r) override;
    eScaleMode uiScaleMode = eScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    float constantScaleFactor = 1;

    /// The factor last computed by the canvas's layout pass.
    float scaleFactor = 1;

    std::string TypeName() const override { return "CanvasScaler"; }

    /// The factor for a screen of `screenSize` pixels; 1 for a degenerate screen or reference.
    float ComputeScaleFactor(Vec2 screenSize) const;
};

} // namespace capy
