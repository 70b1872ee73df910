/*
 * Checks how the root element of an SVG gives a sprite its size, pivot and border, and which
 * resource names do not resolve.
 */
#include <gtest/gtest.h>

#include "engine/ResourcePaths.h"
#include "engine/SpriteCatalog.h"

using namespace capy;

TEST(SpriteCatalogTest, ReadsSizePivotAndBorderFromRootElement) {
    SpriteInfo a = SpriteCatalog::Parse(
        R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" data-pivot="0 0.5" data-border="10 20 30 40"><rect/></svg>)");
    EXPECT_TRUE(a.found);
    EXPECT_EQ(a.size, (Vec2{200, 100}));
    EXPECT_EQ(a.pivot, (Vec2{0, 0.5f}));
    EXPECT_EQ(a.border.top, 40);
    // Without width and height the size comes from the viewBox, and the pivot falls back to the
    // centre.
    SpriteInfo b = SpriteCatalog::Parse(R"(<svg viewBox="0 0 64 32"></svg>)");
    EXPECT_EQ(b.size, (Vec2{64, 32}));
    EXPECT_EQ(b.pivot, (Vec2{0.5f, 0.5f}));
    EXPECT_FALSE(SpriteCatalog::Parse("not svg").found);
}

TEST(ResourcePathsTest, RefusesPathsThatLeaveTheStore) {
    for (const char* bad : {"../etc/passwd", "/etc/passwd", "a/../../b", "a//b", "", "a\\b"})
        EXPECT_FALSE(ResourcePaths::Resolve(bad, ".json")) << bad;
    // A well-formed name also fails when nothing is stored under it.
    EXPECT_FALSE(ResourcePaths::Resolve("No/Such/Thing", ".json"));
}
