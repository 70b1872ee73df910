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
};

} // namespace capy
