#include <gtest/gtest.h>

#include "UITestKit.h"

using namespace capy;
using namespace capy::uitest;

namespace {

void ExpectRect(const Rect& got, const Rect& want, const std::string& label) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << label;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << label;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << label;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << label;
}

struct LayoutCase {
    const char* label;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect screen; // on a 1080 x 1920 screen, scale 1
};

TEST(RectTransformTest, AnchorsPivotsAndOffsetsPlaceRectanglesOnTheCanvas) {
    const LayoutCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"upper-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {970, 1850, 100, 50}},
        {"top bar stretched across", {0, 1}, {1, 1}, {0.5f, 1}, {0, -100}, {-200, 150}, {100, 1670, 880, 150}},
        {"pivot at the upper-left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 100}, {540, 860, 100, 100}},
        {"off-centre pivot in a stretch", {0, 0}, {1, 0.5f}, {0.25f, 0}, {30, 0}, {-40, 0}, {40, 0, 1040, 960}},
    };
    for (const LayoutCase& c : cases) {
        UIFixture f;
        RectTransform* rt = f.AddRect(c.label, nullptr, c.anchorMin, c.anchorMax, c.position, c.size, c.pivot);
        ExpectRect(rt->ScreenRect(), c.screen, c.label);
        // The object's world position is its pivot, in screen pixels.
        const Vec3 p = rt->transform().position();
        EXPECT_NEAR(p.x, c.screen.x + c.pivot.x * c.screen.width, 1e-3f) << c.label;
        EXPECT_NEAR(p.y, c.screen.y + c.pivot.y * c.screen.height, 1e-3f) << c.label;
    }
}

TEST(RectTransformTest, OffsetsMoveOneCornerAndKeepTheOther) {
    UIFixture f;
    RectTransform* rt = f.AddRect("stretch", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.3f, 0.7f});
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    ExpectRect(rt->ScreenRect(), {10, 20, 1040, 1860}, "stretched with offsets");
    EXPECT_NEAR(rt->offsetMin().x, 10, 1e-4f);
    EXPECT_NEAR(rt->offsetMin().y, 20, 1e-4f);
    EXPECT_NEAR(rt->offsetMax().x, -30, 1e-4f);
    EXPECT_NEAR(rt->offsetMax().y, -40, 1e-4f);
    // Zero offsets make it fill the parent exactly, whatever the pivot (the screen base's start).
    rt->SetOffsetMin({});
    rt->SetOffsetMax({});
    ExpectRect(rt->ScreenRect(), {0, 0, 1080, 1920}, "zero offsets");

    // A size set against spread anchors holds the anchors and fixes the size.
    RectTransform* half = f.AddRect("half", nullptr, {0, 0}, {0.5f, 1}, {0, 0}, {0, 0});
    half->SetSizeWithCurrentAnchors(RectTransform::eAxis::Horizontal, 300);
    EXPECT_FLOAT_EQ(half->sizeDelta.x, -240);
    EXPECT_FLOAT_EQ(half->size().x, 300);
    EXPECT_FLOAT_EQ(half->size().y, 1920);
}

TEST(RectTransformTest, NestedRectanglesFollowTheirParents) {
    UIFixture f;
    RectTransform* panel = f.AddRect("Panel", nullptr, {0, 0}, {0, 0}, {100, 200}, {400, 300}, {0, 0});
    RectTransform* inner = f.AddRect("Inner", &panel->transform(), {0, 0}, {1, 1}, {}, {});
    inner->SetOffsetMin({10, 10});
    inner->SetOffsetMax({-10, -10});
    RectTransform* badge = f.AddRect("Badge", &inner->transform(), {1, 0.5f}, {1, 0.5f}, {}, {50, 20}, {1, 0.5f});
    ExpectRect(inner->ScreenRect(), {110, 210, 380, 280}, "inner");
    ExpectRect(badge->ScreenRect(), {440, 340, 50, 20}, "badge");

    // Growing the panel carries the stretched child and its badge along.
    panel->sizeDelta = {600, 300};
    ExpectRect(badge->ScreenRect(), {640, 340, 50, 20}, "badge after the panel grew");
}

TEST(RectTransformTest, ParentScaleAndRotationComposeWithTheLayout) {
    UIFixture f;
    RectTransform* popup = f.AddRect("Popup", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 400});
    RectTransform* corner = f.AddRect("Corner", &popup->transform(), {1, 1}, {1, 1}, {}, {100, 100}, {1, 1});
    // A popup tweened to half its size shrinks about its pivot.
    popup->transform().SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(corner->ScreenRect(), {590, 1010, 50, 50}, "half-scaled popup");
    // Scaled to nothing it covers nothing.
    popup->transform().SetLocalScale({0, 0, 1});
    EXPECT_FLOAT_EQ(corner->ScreenRect().width, 0);

    // Turned a quarter: the corners keep their order around the turned rectangle.
    popup->transform().SetLocalScale({1, 1, 1});
    popup->transform().SetLocalEulerZ(90);
    const auto c = corner->GetWorldCorners();
    // The child's local bottom-left (100, 100) turns to (-100, 100) about the screen centre.
    EXPECT_NEAR(c[0].x, 540 - 100, 1e-3f);
    EXPECT_NEAR(c[0].y, 960 + 100, 1e-3f);
    EXPECT_NEAR(c[2].x, 540 - 200, 1e-3f);
    EXPECT_NEAR(c[2].y, 960 + 200, 1e-3f);
}

TEST(RectTransformTest, CanvasUnitsMapToScreenPixelsThroughTheScaleFactor) {
    UIFixture f(540, 960);
    RectTransform* rt = f.AddRect("Box", nullptr, {0, 0}, {0, 0}, {100, 100}, {200, 200}, {0, 0});
    ExpectRect(rt->ScreenRect(), {50, 50, 100, 100}, "half-size screen");
    EXPECT_FLOAT_EQ(f.canvas->scaleFactor(), 0.5f);
    EXPECT_FLOAT_EQ(f.canvasRect->size().x, 1080);
    EXPECT_FLOAT_EQ(f.canvasRect->size().y, 1920);
    // A screen point maps back to canvas units in the rectangle's own space.
    const Vec2 local = rt->ScreenToLocal({150, 150});
    EXPECT_NEAR(local.x, 200, 1e-3f);
    EXPECT_NEAR(local.y, 200, 1e-3f);
}

TEST(RectTransformTest, MovesFromOutsideTheLayoutAreKeptAsAnchoredPosition) {
    // On a half-size screen a world move of 50 pixels is 100 canvas units.
    UIFixture f(540, 960);
    RectTransform* coin = f.AddRect("Coin", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100});
    coin->Refresh();
    coin->transform().SetPosition({270 + 50, 480, 0});
    coin->Refresh();
    EXPECT_NEAR(coin->anchoredPosition.x, 100, 1e-3f);
    EXPECT_NEAR(coin->anchoredPosition.y, 0, 1e-3f);
    // Setting the anchored position afterwards still wins.
    coin->anchoredPosition = {-20, 0};
    EXPECT_NEAR(coin->ScreenRect().Center().x, 270 - 10, 1e-3f);

    // Re-parenting with the world position kept leaves it where it was on screen.
    RectTransform* panel = f.AddRect("Panel", nullptr, {0, 0}, {0, 0}, {300, 300}, {200, 200}, {0, 0});
    panel->Refresh(); // the new parent has been on screen
    const Rect before = coin->ScreenRect();
    coin->transform().SetParent(&panel->transform(), true);
    ExpectRect(coin->ScreenRect(), before, "after SetParent keeping the world position");
}

TEST(RectTransformTest, FreshlyCreatedRectangleIgnoresItsUnlaidPosition) {
    UIFixture f;
    RectTransform* rt = f.AddRect("Screen", nullptr, {0, 0}, {1, 1}, {}, {});
    // What a screen manager does to a new screen before its first layout pass.
    rt->transform().SetLocalPosition({0, 0, 0});
    rt->transform().SetLocalScale({1, 1, 1});
    ExpectRect(rt->ScreenRect(), {0, 0, 1080, 1920}, "new screen");
    EXPECT_EQ(rt->anchoredPosition, (Vec2{0, 0}));
}

} // namespace
