/*
 * Delays samples through a ring buffer and feeds the low-passed output back into it, so each
 * repeat comes out duller than the last.
 */
#include "Echo.h"

#include <cmath>

#include "Signal.h"

namespace capy::soundgen {

Echo::Echo(std::size_t frames, float feedback, double toneHz)
    : line_(frames, 0.0f), feedback_(feedback),
      a_(static_cast<float>(1.0 - std::exp(-2.0 * kPi * toneHz / kSampleRate))) {}

float Echo::Process(float x) {
    // Reading before the write below makes the delay exactly one full line.
    const float out = line_[pos_];
    lp_ += a_ * (out - lp_);
    line_[pos_] = x + lp_ * feedback_;
    if (++pos_ == line_.size()) pos_ = 0;
    return out;
}

} // namespace capy::soundgen
