#include "engine/CanvasScaler.h"

#include "engine/Reflect.h"

#include <cmath>

namespace capy {

float CanvasScaler::ComputeScaleFactor(Vec2 screen) const {
    if (uiScaleMode == eScaleMode::ConstantPixelSize) return constantScaleFactor > 0 ? constantScaleFactor : 1;
    if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // Blending the logarithms keeps the factor symmetric: halving the width and doubling the
    // height at a match of 0.5 leaves the scale at 1.
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    const float match = Mathf::Clamp01(matchWidthOrHeight);
    return std::exp2(Mathf::Lerp(logWidth, logHeight, match));
}

void CanvasScaler::Reflect(Reflector& r) {
    r.Field("uiScaleMode", uiScaleMode);
    r.Field("referenceResolution", referenceResolution);
    r.Field("matchWidthOrHeight", matchWidthOrHeight);
    r.Field("constantScaleFactor", constantScaleFactor);
}

} // namespace capy
