#pragma once

namespace capy::soundgen {

/// One-pole high-pass near 20 Hz: removes any offset so clips start and stop without a thump.
class DcBlocker {
public:
    /// Filters one sample.
    float Process(float x) {
        const float y = x - x1_ + 0.9972f * y1_;
        x1_ = x;
        y1_ = y;
        return y;
    }

private:
    float x1_ = 0.0f, y1_ = 0.0f;
};

} // namespace capy::soundgen
