#include <gtest/gtest.h>

#include <cmath>

#include "UITestKit.h"

using namespace capy;
using namespace capy::uitest;

namespace {

struct ScaleCase {
    int width, height;
    float match;
    float factor;
};

TEST(CanvasScalerTest, FactorBlendsWidthAndHeightRatiosInLogSpace) {
    const ScaleCase cases[] = {
        {1080, 1920, 0, 1.0f},
        {1080, 1920, 1, 1.0f},
        {1080, 2340, 0, 1.0f}, // taller phone, following the width
        {1200, 1920, 1, 1.0f}, // wider screen, following the height
        {540, 960, 0, 0.5f},
        {540, 960, 1, 0.5f},
        {1536, 2048, 1, 2048.0f / 1920}, // tablet, following the height
        {1536, 2048, 0, 1536.0f / 1080},
        {1536, 2048, 0.5f, std::sqrt(1536.0f / 1080 * 2048.0f / 1920)},
        {0, 1920, 0.5f, 1.0f}, // a degenerate screen keeps the factor at 1
    };
    for (const ScaleCase& c : cases) {
        CanvasScaler scaler;
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ComputeScaleFactor({static_cast<float>(c.width), static_cast<float>(c.height)}), c.factor,
                    1e-5f)
            << c.width << "x" << c.height << " match " << c.match;
    }
}

TEST(CanvasScalerTest, CanvasSizeInCanvasUnitsIsTheReferenceSizeOfTheScreen) {
    // The game's rule: 9:16 or taller follows the width (1080 wide), wider follows the height
    // (1920 tall); the canvas then spans 1080 / w * h or 1920 / h * w canvas units.
    struct Case {
        int width, height;
        float match;
        Vec2 canvasSize;
    };
    const Case cases[] = {
        {1080, 2340, 0, {1080, 2340}},
        {1200, 1920, 1, {1200, 1920}},
        {720, 1560, 0, {1080, 2340}},
        {1536, 2048, 1, {1440, 1920}},
    };
    for (const Case& c : cases) {
        UIFixture f(c.width, c.height, c.match);
        Canvas::ForceUpdateCanvases(f.engine);
        EXPECT_NEAR(f.canvasRect->size().x, c.canvasSize.x, 1e-2f) << c.width << "x" << c.height;
        EXPECT_NEAR(f.canvasRect->size().y, c.canvasSize.y, 1e-2f) << c.width << "x" << c.height;
        EXPECT_NEAR(f.scaler->scaleFactor, f.canvas->scaleFactor(), 1e-6f);
    }
}

TEST(CanvasScalerTest, SafeAreaFractionsAsAnchorsFitThePanelToTheSafeArea) {
    // A notch of 100 pixels at the top and 60 at the bottom of a 1080 x 2340 screen.
    UIFixture f(1080, 2340);
    const Rect safe{0, 60, 1080, 2180};
    RectTransform* panel = f.AddRect("Safe", nullptr, {0, 0}, {1, 1}, {}, {});
    panel->anchorMin = {safe.x / 1080, safe.y / 2340};
    panel->anchorMax = {(safe.x + safe.width) / 1080, (safe.y + safe.height) / 2340};
    const Rect r = panel->ScreenRect();
    EXPECT_NEAR(r.y, 60, 1e-2f);
    EXPECT_NEAR(r.y + r.height, 2240, 1e-2f);
    EXPECT_NEAR(r.width, 1080, 1e-2f);
}

} // namespace
