#pragma once

namespace capy::soundgen {

/// Two-pole state-variable filter (trapezoidal form: stable under fast cutoff sweeps).
class Svf {
public:
    struct Out {
        float low;
        float band;
        float high;
    };

    /// Sets the cutoff (hertz, clamped below Nyquist) and the resonance `q` (0.5 … 10).
    void Set(double cutoffHz, double q);
    /// Filters one sample, giving the low-, band- and high-pass outputs.
    Out Process(float x);

private:
    double k_ = 1.4142;
    double a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
    double ic1_ = 0.0, ic2_ = 0.0;
};

} // namespace capy::soundgen
