#pragma once

namespace capy::soundgen {

/// One-pole low-pass.
class OnePole {
public:
    /// Sets the cutoff in hertz.
    void Set(double cutoffHz);
    /// Filters one sample.
    float Process(float x) {
        y_ += a_ * (x - y_);
        return y_;
    }

private:
    float a_ = 1.0f, y_ = 0.0f;
};

} // namespace capy::soundgen
