#pragma once
#include <cstdint>
#include <random>

namespace capy {

/// The engine's shared random generator. One per process; seedable so headless runs repeat.
/// Main thread only.
class Random {
public:
    /// Restarts the shared sequence from `seed`.
    static void InitState(std::uint32_t seed);
    /// An integer in the half-open range [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// A float in the closed range [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    /// A float in [0, 1].
    static float Value();

private:
    static std::mt19937& Engine();
};

} // namespace capy
