#include <gtest/gtest.h>

#include "engine/SpriteGeometry.h"

using namespace capy;

namespace {

DrawCommand Panel(Vec2 origin, Vec2 ex, Vec2 ey, float borderScale) {
    DrawCommand c;
    c.corners = {origin, origin + ex, origin + ex + ey, origin + ey};
    c.border = {20, 20, 20, 20};
    c.borderScale = borderScale;
    return c;
}

void ExpectVertex(const SpriteMesh& m, int i, Vec2 position, Vec2 uv) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(m.vertices[i].position.x, position.x, 1e-3f);
    EXPECT_NEAR(m.vertices[i].position.y, position.y, 1e-3f);
    EXPECT_NEAR(m.vertices[i].uv.x, uv.x, 1e-4f);
    EXPECT_NEAR(m.vertices[i].uv.y, uv.y, 1e-4f);
}

TEST(SpriteGeometryTest, NineSliceKeepsBordersAndStretchesTheMiddle) {
    // A 60 × 60 sprite with 20 px borders drawn 300 × 200 at 2 screen px a sprite px.
    const SpriteMesh m = SpriteGeometry::Build(Panel({10, 5}, {300, 0}, {0, 200}, 2), {60, 60});
    ASSERT_EQ(m.vertices.size(), 16u);
    EXPECT_EQ(m.indices.size(), 54u);
    ExpectVertex(m, 0, {10, 5}, {0, 0});
    ExpectVertex(m, 1, {50, 5}, {1.0f / 3, 0});
    ExpectVertex(m, 2, {270, 5}, {2.0f / 3, 0});
    ExpectVertex(m, 5, {50, 45}, {1.0f / 3, 1.0f / 3});
    ExpectVertex(m, 10, {270, 165}, {2.0f / 3, 2.0f / 3});
    ExpectVertex(m, 15, {310, 205}, {1, 1});
}

TEST(SpriteGeometryTest, BordersWiderThanTheQuadShrinkTogether) {
    // 60 px wide but the borders want 40 + 40: they meet in the middle, the centre column goes.
    const SpriteMesh m = SpriteGeometry::Build(Panel({0, 0}, {60, 0}, {0, 200}, 2), {60, 60});
    ExpectVertex(m, 1, {30, 0}, {1.0f / 3, 0});
    ExpectVertex(m, 2, {30, 0}, {2.0f / 3, 0});
    EXPECT_EQ(m.indices.size(), 36u);
}

TEST(SpriteGeometryTest, NineSliceFollowsARotatedQuad) {
    // The same panel turned a quarter: the quad's bottom edge now points up.
    const SpriteMesh m = SpriteGeometry::Build(Panel({100, 100}, {0, 300}, {-200, 0}, 2), {60, 60});
    ExpectVertex(m, 1, {100, 140}, {1.0f / 3, 0});
    ExpectVertex(m, 4, {60, 100}, {0, 1.0f / 3});
    ExpectVertex(m, 15, {-100, 400}, {1, 1});
}

TEST(SpriteGeometryTest, PlainQuadSpansTheUvRectangle) {
    DrawCommand c;
    c.corners = {Vec2{0, 0}, {50, 0}, {50, 100}, {0, 100}};
    c.uv = {0, 0, 0.5f, 1}; // a half-filled bar
    const SpriteMesh m = SpriteGeometry::Build(c, {100, 100});
    ASSERT_EQ(m.vertices.size(), 4u);
    ExpectVertex(m, 3, {50, 100}, {0.5f, 1});
    EXPECT_FLOAT_EQ(SpriteGeometry::DrawScale(c, {100, 100}), 1);
}

} // namespace
