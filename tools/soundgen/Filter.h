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

}  // namespace capy::soundgen
