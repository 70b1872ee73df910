/*
 * Set derives the coefficients and Process advances two integrator memories, which Set leaves
 * untouched so the cutoff can move mid-stream.
 */
#include "Svf.h"

#include <algorithm>
#include <cmath>

#include "Signal.h"

namespace capy::soundgen {

void Svf::Set(double cutoffHz, double q) {
    const double fc = std::clamp(cutoffHz, 10.0, 0.49 * kSampleRate);
    const double g = std::tan(kPi * fc / kSampleRate);
    // The floor on `q` caps the damping at 2 and rules out division by zero.
    k_ = 1.0 / std::max(0.5, q);
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

Svf::Out Svf::Process(float x) {
    const double v3 = x - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(x - k_ * v1 - v2)};
}

} // namespace capy::soundgen
