/*
 * Checks the shuffle on vectors, std::array and C arrays. Each round swaps the front element with
 * another one drawn from the shared Random generator, so seeding that generator makes the results
 * repeatable.
 */
#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Random.h"
#include "util/ShuffleExtension.h"

namespace capy {
namespace {

// Zero and negative round counts do nothing, and with fewer than two elements there is no partner
// to swap with.
TEST(ShuffleExtension, NoRoundsOrTooFewElementsChangeNothing) {
    Random::InitState(7);
    std::vector<int> list = {1, 2, 3, 4};
    ShuffleExtension::Shuffle(list, 0);
    ShuffleExtension::Shuffle(list, -3);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4}));

    std::vector<int> empty;
    std::vector<int> single = {9};
    int cSingle[1] = {5};
    ShuffleExtension::Shuffle(empty, 10);
    ShuffleExtension::Shuffle(single, 10);
    ShuffleExtension::Shuffle(cSingle, 10);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(single, std::vector<int>{9});
    EXPECT_EQ(cSingle[0], 5);
}

// With two elements the partner is forced, so no seed is needed: an odd number of rounds leaves b
// in front, an even number restores a.
TEST(ShuffleExtension, TwoElementsSwapOnEveryRound) {
    for (int rounds = 1; rounds <= 4; ++rounds) {
        const bool swapped = rounds % 2 == 1;
        std::vector<char> list = {'a', 'b'};
        std::array<char, 2> array = {'a', 'b'};
        char cArray[2] = {'a', 'b'};
        ShuffleExtension::Shuffle(list, rounds);
        ShuffleExtension::Shuffle(array, rounds);
        ShuffleExtension::Shuffle(cArray, rounds);
        EXPECT_EQ(list[0], swapped ? 'b' : 'a') << rounds;
        EXPECT_EQ(array[0], swapped ? 'b' : 'a') << rounds;
        EXPECT_EQ(cArray[0], swapped ? 'b' : 'a') << rounds;
    }
}

TEST(ShuffleExtension, OneRoundSwapsTheFrontWithAnotherElement) {
    for (std::uint32_t seed = 0; seed < 50; ++seed) {
        Random::InitState(seed);
        std::vector<int> list(10);
        std::iota(list.begin(), list.end(), 0);
        ShuffleExtension::Shuffle(list, 1);
        EXPECT_NE(list[0], 0);
        // The values start equal to their indexes, so the new front value is also the place it
        // came from: if 6 is in front, index 6 must hold 0.
        EXPECT_EQ(list[static_cast<std::size_t>(list[0])], 0); // the drawn element's place took the old front
        int moved = 0;
        for (int i = 0; i < 10; ++i) moved += list[static_cast<std::size_t>(i)] != i;
        EXPECT_EQ(moved, 2);
    }
}

TEST(ShuffleExtension, FollowsTheSharedGeneratorAndKeepsEveryElement) {
    auto shuffled = [](std::uint32_t seed) {
        Random::InitState(seed);
        std::array<int, 8> items = {0, 1, 2, 3, 4, 5, 6, 7};
        ShuffleExtension::Shuffle(items, 40);
        return items;
    };
    const std::array<int, 8> first = shuffled(11);
    EXPECT_EQ(shuffled(11), first);
    std::array<int, 8> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::array<int, 8>{0, 1, 2, 3, 4, 5, 6, 7}));
    // Forty rounds could in principle restore the order; the fixed seed 11 keeps this outcome the
    // same on each run.
    EXPECT_NE(first, (std::array<int, 8>{0, 1, 2, 3, 4, 5, 6, 7}));
}

} // namespace
} // namespace capy
