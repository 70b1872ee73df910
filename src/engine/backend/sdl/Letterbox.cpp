/*
 * Places a 9:16 frame in the output and converts mouse and touch positions into it. Both
 * conversions scale to output pixels, subtract the frame's offset and flip y, because input counts
 * from the top and the frame from the bottom.
 */
#include "engine/backend/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace capy::backend {

Letterbox Letterbox::Fit(int outputW, int outputH, int windowW, int windowH, bool keepAspect) {
    Letterbox b;
    b.outputWidth = std::max(0, outputW);
    b.outputHeight = std::max(0, outputH);
    b.windowWidth = std::max(0, windowW);
    b.windowHeight = std::max(0, windowH);
    b.width = b.outputWidth;
    b.height = b.outputHeight;
    if (keepAspect && b.outputHeight > 0 && static_cast<float>(b.outputWidth) / b.outputHeight > ASPECT + 1e-4f) {
        // A 1920 × 1080 output gives 607.5, rounded to 608, and x = 656. The tolerance above keeps
        // tiny float differences from adding bars.
        b.width = std::max(1, static_cast<int>(std::lround(b.outputHeight * ASPECT)));
        b.x = (b.outputWidth - b.width) / 2;
    }
    return b;
}

Vec2 Letterbox::NormalizedToScreen(float nx, float ny) const {
    const float px = nx * outputWidth, py = ny * outputHeight;
    return {px - x, static_cast<float>(height) - (py - y)};
}

Vec2 Letterbox::WindowToScreen(float wx, float wy) const {
    // A window without a size gets scale 1 instead of a division by zero.
    const float sx = windowWidth > 0 ? static_cast<float>(outputWidth) / windowWidth : 1;
    const float sy = windowHeight > 0 ? static_cast<float>(outputHeight) / windowHeight : 1;
    return {wx * sx - x, static_cast<float>(height) - (wy * sy - y)};
}

bool Letterbox::Contains(Vec2 p) const { return p.x >= 0 && p.y >= 0 && p.x <= width && p.y <= height; }

Rect Letterbox::SafeArea(const SafeInsets& insets) const {
    // Only what reaches past the bar counts: with x = 100, an inset of 130 takes 30 and one of 80
    // takes nothing. Capping the right by what the left leaves keeps the width from going
    // negative.
    const int left = std::clamp(insets.left - x, 0, width);
    const int right = std::clamp(insets.right - (outputWidth - x - width), 0, width - left);
    const int top = std::clamp(insets.top - y, 0, height);
    const int bottom = std::clamp(insets.bottom - (outputHeight - y - height), 0, height - top);
    return {static_cast<float>(left), static_cast<float>(bottom), static_cast<float>(width - left - right),
            static_cast<float>(height - top - bottom)};
}

} // namespace capy::backend
