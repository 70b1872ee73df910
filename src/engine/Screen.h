#pragma once
#include "engine/Math.h"

namespace capy {

/// The device screen in real pixels and its safe area (origin bottom-left), set by the backend.
struct Screen {
    int width = 1080;
    int height = 1920;
    Rect safeArea{0, 0, 1080, 1920};
    float dpi = 160;
    bool neverSleep = false;
    /// The player asked the device for less motion: tweens play without overshoot and the game
    /// leaves out its purely decorative effects.
    bool reduceMotion = false;
    /// Counts the changes of size or safe area made through Resize. What fits itself to the
    /// screen keeps the revision it fitted to and fits again when the two differ.
    int revision = 0;

    /// Backend side: the screen is now `width` × `height` pixels with `safe` as its safe area
    /// (sides below 1 count as 1). Bumps `revision` only when something changed.
    void Resize(int width, int height, Rect safe);
};

} // namespace capy
