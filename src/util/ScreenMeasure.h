#pragma once
#include <optional>

#include "engine/Math.h"

namespace capy {

struct Screen;

/// The screen in units of the reference canvas (1080 x 1920, following the width up to 9:16 and
/// the height beyond) and its safe area, as anchors and as insets. Plain data, measured on demand:
/// the game manager keeps a copy, safe-area panels and tutorial positions measure for themselves.
struct ScreenMeasure {
    static constexpr float REFERENCE_WIDTH = 1080;
    static constexpr float REFERENCE_HEIGHT = 1920;
    static constexpr float REFERENCE_ASPECT = 0.5625f;

    float screenWidth = REFERENCE_WIDTH;
    float screenHeight = REFERENCE_HEIGHT;
    Rect safeArea{0, 0, 1080, 1920};
    Vec2 minAnchor{0, 0};
    Vec2 maxAnchor{1, 1};
    float safeAreaYBottom = 0;
    float safeAreaYTop = 0;

    /// The measure of `screen`; none for a screen with no pixels.
    static std::optional<ScreenMeasure> Of(const Screen& screen);
    /// The measure of the engine's screen, or the reference canvas with the whole screen safe.
    static ScreenMeasure Current();
    /// The reference-canvas point of a world point through the main camera (the units of the
    /// tutorial overlay); the canvas centre when there is no camera.
    static Vec2 CanvasPoint(Vec2 world);
};

} // namespace capy
