#include "engine/ShelfPacker.h"

#include <gtest/gtest.h>

#include <vector>

using namespace capy;

namespace {

struct Placed {
    int x, y, w, h;
};

bool Overlap(const Placed& a, const Placed& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

} // namespace

// Whatever the mix of sizes, rectangles land inside the page and never on each other, until
// the page is full; then nothing is placed, and a reset page takes them again.
TEST(ShelfPackerTest, PlacesInsideWithoutOverlapUntilFull) {
    const std::vector<std::pair<int, int>> sizes = {{30, 20}, {50, 20}, {10, 16}, {64, 64}, {20, 60},
                                                    {5, 5},   {90, 18}, {40, 40}, {33, 47}, {12, 19}};
    ShelfPacker packer(128, 128);
    std::vector<Placed> placed;
    int refused = 0;
    for (int round = 0; round < 6; ++round)
        for (auto [w, h] : sizes) {
            const auto spot = packer.Place(w, h);
            if (!spot) {
                ++refused;
                continue;
            }
            const Placed p{spot->x, spot->y, w, h};
            EXPECT_GE(p.x, 0);
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.x + w, 128);
            EXPECT_LE(p.y + h, 128);
            for (const Placed& q : placed) EXPECT_FALSE(Overlap(p, q)) << p.x << "," << p.y << " " << w << "x" << h;
            placed.push_back(p);
        }
    EXPECT_GT(refused, 0);
    EXPECT_GT(placed.size(), sizes.size());
    packer.Reset();
    EXPECT_TRUE(packer.Place(128, 128).has_value());
}

TEST(ShelfPackerTest, SharesShelvesAndRefusesWhatCannotFit) {
    ShelfPacker packer(100, 100);
    const auto a = packer.Place(40, 30), b = packer.Place(40, 25), c = packer.Place(40, 10);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(b->y, a->y); // a little shorter: the same shelf
    EXPECT_EQ(b->x, 40);
    EXPECT_EQ(c->y, 30); // much shorter: a shelf of its own
    EXPECT_FALSE(packer.Place(101, 5));
    EXPECT_FALSE(packer.Place(5, 101));
    EXPECT_FALSE(packer.Place(0, 5));
    EXPECT_FALSE(packer.Place(30, 61)); // taller than what is left under the shelves
    EXPECT_TRUE(packer.Place(30, 60));
}
