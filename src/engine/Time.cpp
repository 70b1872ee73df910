/*
 * Moves scaled and unscaled time on by one frame, either from the frame count or by a real step
 * held within 0 to 0.1 s.
 */
#include "engine/Time.h"

#include <algorithm>

namespace capy {

void Time::SetTimeScale(float scale) {
    if (scale < 0) scale = 0;
    // Rebasing makes the new scale count from this frame on: set to 0.5 at frame 60 and 1 s, frame
    // 120 reads 1.5 s, not 1 s.
    baseFrame_ = frameCount_;
    baseTime_ = time_;
    timeScale_ = scale;
}

void Time::Advance(double realDelta) {
    const double previous = time_, previousUnscaled = unscaledTime_;
    ++frameCount_;
    if (fixed_) {
        unscaledTime_ = static_cast<double>(frameCount_) * FIXED_STEP;
        time_ = baseTime_ + static_cast<double>(frameCount_ - baseFrame_) * FIXED_STEP * timeScale_;
    } else {
        // A long stall (a dragged window, a breakpoint) must not fast-forward the game.
        const double step = std::clamp(realDelta, 0.0, 0.1);
        unscaledTime_ += step;
        time_ += step * timeScale_;
        baseFrame_ = frameCount_;
        baseTime_ = time_;
    }
    deltaTime_ = static_cast<float>(time_ - previous);
    unscaledDeltaTime_ = static_cast<float>(unscaledTime_ - previousUnscaled);
}

} // namespace capy
