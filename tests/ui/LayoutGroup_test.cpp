/*
 * Checks where horizontal and vertical layout groups put their children and how much room they ask
 * for, in screen pixels on a 1080 x 1920 canvas. The tests build a parent and its children through
 * UIFixture, set the group's fields, then run Canvas::ForceUpdateCanvases before reading any
 * rectangle, so the expected values describe a finished layout pass.
 */
#include <gtest/gtest.h>

#include "UITestKit.h"
#include "engine/ContentSizeFitter.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/VerticalLayoutGroup.h"

using namespace capy;
using namespace capy::uitest;

namespace {

TEST(LayoutGroupTest, HorizontalRowPlacesChildrenByAlignmentPaddingAndSpacing) {
    struct Case {
        TextAlign align;
        float firstX, y; // first child's lower-left corner in screen pixels
    };
    // The row: 1000 x 300 centred (x 40..1040, y 810..1110); children 100 x 100 and 200 x 50,
    // 20 apart, padding 10 left, 30 right, 5 bottom, 15 top. Content is 320 wide.
    const Case cases[] = {
        {TextAlign::UpperLeft, 50, 1110 - 15 - 100},
        {TextAlign::MiddleCenter, 40 + 10 + (960 - 320) / 2.0f, 810 + 5 + (280 - 100) / 2.0f},
        {TextAlign::LowerRight, 1040 - 30 - 320, 815},
    };
    for (const Case& c : cases) {
        UIFixture f;
        RectTransform* row = f.AddRect("Row", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1000, 300});
        auto* group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
        // The order is left, bottom, right, top. That leaves a 960 x 280 area whose lower-left
        // corner is (50, 815).
        group->padding = {10, 5, 30, 15};
        group->spacing = 20;
        group->childAlignment = c.align;
        RectTransform* a = f.AddRect("A", &row->transform(), {}, {}, {}, {100, 100});
        RectTransform* hidden = f.AddRect("Hidden", &row->transform(), {}, {}, {}, {500, 500});
        hidden->gameObject().SetActive(false);
        // B's pivot is its upper-left corner while A's is the centre; the expected left edges come
        // from sizes and spacing alone, so a pivot must not shift a child.
        RectTransform* b = f.AddRect("B", &row->transform(), {}, {}, {}, {200, 50}, {0, 1});
        Canvas::ForceUpdateCanvases(f.engine);
        const Rect ra = a->ScreenRect(), rb = b->ScreenRect();
        EXPECT_FLOAT_EQ(ra.x, c.firstX);
        EXPECT_FLOAT_EQ(ra.y, c.y);
        EXPECT_FLOAT_EQ(rb.x, c.firstX + 100 + 20); // the inactive child takes no room
        EXPECT_EQ(rb.width, 200);
        // Width is 10 + 320 + 30 and height is 5 + 100 + 15, from the tallest active child. The
        // hidden 500 x 500 child counts in neither.
        EXPECT_EQ(group->PreferredSize(), (Vec2{360, 120}));
    }
}

TEST(LayoutGroupTest, VerticalColumnStacksDownwardsAndFitterSizesToContent) {
    UIFixture f;
    // The pivot on the top edge keeps that edge in place while the fitter replaces the starting
    // height of 10 with 360.
    RectTransform* column = f.AddRect("Rewards", nullptr, {0.5f, 1}, {0.5f, 1}, {0, -100}, {400, 10}, {0.5f, 1});
    auto* group = column->gameObject().AddComponent<VerticalLayoutGroup>();
    group->spacing = 10;
    group->padding = {0, 20, 0, 20};
    group->childAlignment = TextAlign::UpperCenter;
    auto* fitter = column->gameObject().AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::eFitMode::PreferredSize;
    RectTransform* rows[3];
    for (int i = 0; i < 3; ++i)
        rows[i] = f.AddRect("Row" + std::to_string(i), &column->transform(), {}, {}, {}, {300, 100});
    Canvas::ForceUpdateCanvases(f.engine);

    EXPECT_FLOAT_EQ(column->size().y, 20 + 3 * 100 + 2 * 10 + 20);
    // Top of the column at 1920 - 100; rows go down from below the top padding.
    EXPECT_FLOAT_EQ(rows[0]->ScreenRect().y, 1820 - 20 - 100);
    // Two rows and one gap lie between the top padding and this lower edge, giving 1590.
    EXPECT_FLOAT_EQ(rows[1]->ScreenRect().y, 1820 - 20 - 210);
    EXPECT_FLOAT_EQ(rows[2]->ScreenRect().x, 540 - 150);
}

} // namespace
