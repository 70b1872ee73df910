#pragma once
#include "engine/Math.h"

namespace capy::backend {

/// Where the game's frame sits in the window: windows wider than 9:16 get bars left and right
/// around a centred 9:16 frame; taller windows use all of it. Output sizes are real pixels,
/// window sizes the points that mouse events use (they differ on high-density displays).
/// How far the device's notch, rounded corners and home bar reach into the output, in output
/// pixels from each edge.
struct SafeInsets {
    int top = 0, right = 0, bottom = 0, left = 0;
    constexpr bool operator==(const SafeInsets&) const = default;
};

struct Letterbox {
    static constexpr float ASPECT = 9.0f / 16.0f;

    int outputWidth = 0, outputHeight = 0;
    int windowWidth = 0, windowHeight = 0;
    /// The frame in output pixels, from the output's top-left corner.
    int x = 0, y = 0, width = 0, height = 0;

    /// The frame for an output of `outputW` × `outputH` pixels in a `windowW` × `windowH`
    /// point window; without `keepAspect` the frame is the whole output.
    static Letterbox Fit(int outputW, int outputH, int windowW, int windowH, bool keepAspect = true);
    /// A mouse position in window points (top-left origin) to frame pixels (bottom-left).
    Vec2 WindowToScreen(float wx, float wy) const;
    /// A touch position, 0..1 of the window (top-left origin), to frame pixels (bottom-left).
    Vec2 NormalizedToScreen(float nx, float ny) const;
    /// Inside the frame (edges included).
    bool Contains(Vec2 screen) const;
    /// The part of the frame the insets leave free, in frame pixels (bottom-left origin); bars
    /// around the frame already keep it clear of the insets they cover.
    Rect SafeArea(const SafeInsets& insets) const;
};

} // namespace capy::backend
