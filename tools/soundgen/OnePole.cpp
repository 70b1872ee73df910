/*
 * Turns a cutoff into the per-sample step of an exponential smoother.
 */
#include "OnePole.h"

#include <cmath>

#include "Signal.h"

namespace capy::soundgen {

void OnePole::Set(double cutoffHz) { a_ = static_cast<float>(1.0 - std::exp(-2.0 * kPi * cutoffHz / kSampleRate)); }

} // namespace capy::soundgen
