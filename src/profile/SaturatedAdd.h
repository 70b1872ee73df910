#pragma once
#include <algorithm>
#include <climits>

namespace capy {

/// a + b held inside int. Counters read from an edited store may sit at the limit, and adding to
/// them must not overflow.
constexpr int SaturatedAdd(long long a, long long b) {
    return static_cast<int>(std::clamp<long long>(a + b, INT_MIN, INT_MAX));
}

} // namespace capy
