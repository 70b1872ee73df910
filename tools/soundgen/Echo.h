#pragma once

#include <cstddef>
#include <vector>

namespace capy::soundgen {

/// A feedback echo with a darkening filter in its loop.
class Echo {
public:
    /// An echo `frames` long that feeds back `feedback` of itself through a low-pass at `toneHz`.
    Echo(std::size_t frames, float feedback, double toneHz);
    /// One sample in; returns the echoes only.
    float Process(float x);

private:
    std::vector<float> line_;
    std::size_t pos_ = 0;
    float feedback_;
    float a_;
    float lp_ = 0.0f;
};

} // namespace capy::soundgen
