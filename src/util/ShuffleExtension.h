#pragma once
#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/Random.h"

namespace capy {

/// In-place shuffles drawing from the engine's shared random generator.
/// Each of `shuffleAccuracy` rounds swaps the front element with one drawn from index 1 on, so
/// more rounds mix better. Zero or negative rounds, or fewer than two elements, change nothing.
class ShuffleExtension {
public:
    /// Shuffles a list in place.
    template <typename T, typename Alloc>
    static void Shuffle(std::vector<T, Alloc>& list, int shuffleAccuracy) {
        ShuffleRange(list.begin(), list.size(), shuffleAccuracy);
    }
    /// Shuffles a fixed-size array in place.
    template <typename T, std::size_t N>
    static void Shuffle(std::array<T, N>& array, int shuffleAccuracy) {
        ShuffleRange(array.begin(), N, shuffleAccuracy);
    }
    /// Shuffles a C array in place.
    template <typename T, std::size_t N>
    static void Shuffle(T (&array)[N], int shuffleAccuracy) {
        ShuffleRange(array + 0, N, shuffleAccuracy);
    }

private:
    template <typename It>
    static void ShuffleRange(It first, std::size_t size, int shuffleAccuracy) {
        // With one element the draw range [1, 1) is empty and the swap would leave the sequence.
        if (size < 2) return;
        const int count = size > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(size);
        for (int round = 0; round < shuffleAccuracy; ++round) {
            const int i = Random::Range(1, count);
            std::iter_swap(first + i, first);
        }
    }
};

} // namespace capy
