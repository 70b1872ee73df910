#pragma once

#include "Signal.h"

namespace capy::soundgen {

/// Numbers that stand in for listening: length, level and brightness.
struct Analysis {
    double seconds = 0.0;
    double peakDbfs = 0.0;
    double rmsDbfs = 0.0;
    /// Power-weighted mean frequency of short-time spectra, in hertz.
    double centroidHz = 0.0;
};

/// Measures `signal` (all channels together).
Analysis Analyse(const Signal& signal);

} // namespace capy::soundgen
