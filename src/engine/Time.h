#pragma once
#include <cstdint>

namespace capy {

/// Game time (scaled) and unscaled time. In fixed mode (headless) both are computed from the
/// frame count at 60 frames per second, never summed, so waits end on exact frames.
class Time {
public:
    static constexpr double FIXED_STEP = 1.0 / 60.0;
    /// Slack of every comparison of times: sums of frame steps and float durations land a hair
    /// off the exact value, and a tolerance well under a frame lets a 0.1 s wait end on frame 6.
    static constexpr double EPSILON = 1e-5;

    std::int64_t frameCount() const { return frameCount_; }
    /// Scaled game time in seconds at the current frame.
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale);
    bool fixedStep() const { return fixed_; }
    void SetFixedStep(bool fixed) { fixed_ = fixed; }
    int targetFrameRate = 60;
    /// Poses a second of game time for animations played as idle (TrackEntry::idle); 0: every
    /// frame. The window lowers it so that a board at rest changes, and is drawn, a few times a
    /// second instead of every frame.
    float idlePoseRate = 0;

    /// Advances to the next frame; `realDelta` is used only when not in fixed mode.
    void Advance(double realDelta);

private:
    std::int64_t frameCount_ = 0;
    double time_ = 0, unscaledTime_ = 0;
    float deltaTime_ = 0, unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
    bool fixed_ = true;
    // Scaled time is base + frames since the base frame times the step and the scale.
    std::int64_t baseFrame_ = 0;
    double baseTime_ = 0;
};

} // namespace capy
