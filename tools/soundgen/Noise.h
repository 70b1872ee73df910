#pragma once

#include <cstdint>

namespace capy::soundgen {

/// A small seeded generator, so every build writes the same clips.
class Noise {
public:
    /// A generator whose sequence is fixed by `seed`.
    explicit Noise(std::uint64_t seed) : state_(seed) {}

    /// Uniform in [0, 1).
    double Unit() {
        // splitmix64: decent quality, no state beyond one word.
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
    }

    /// Uniform in [lo, hi).
    double Uniform(double lo, double hi) { return lo + (hi - lo) * Unit(); }

    /// White noise sample in [−1, 1).
    float White() { return static_cast<float>(Uniform(-1.0, 1.0)); }

private:
    std::uint64_t state_;
};

} // namespace capy::soundgen
