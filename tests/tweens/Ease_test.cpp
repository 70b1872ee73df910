#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/Ease.h"

using namespace capy;

namespace {

struct EaseCase {
    Ease ease;
    float half; // the value at 0.5, worked out by hand from the textbook formulas
};

// Back overshoots by 1.70158; elastic and bounce values are exact fractions at 0.5.
const EaseCase CASES[] = {
    {Ease::Linear, 0.5f},       {Ease::InSine, 0.2928932f},    {Ease::OutSine, 0.7071068f},
    {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f},   {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
    {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.1339746f},    {Ease::OutCirc, 0.8660254f},
    {Ease::InOutCirc, 0.5f},    {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
    {Ease::InOutElastic, 0.5f}, {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
    {Ease::InOutBounce, 0.5f},
};

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndPassesItsHalfwayValue) {
    for (const EaseCase& c : CASES) {
        SCOPED_TRACE(EaseName(c.ease));
        EXPECT_FLOAT_EQ(ApplyEase(c.ease, 0), 0);
        EXPECT_NEAR(ApplyEase(c.ease, 0.5f), c.half, 2e-6f);
        EXPECT_FLOAT_EQ(ApplyEase(c.ease, 1), 1);
    }
}

TEST(Ease, OutBackOvershootsThenSettles) {
    // The popup panel grows past 1 and comes back: the peak lies inside the tween, near 1.1.
    float peak = 0;
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, ApplyEase(Ease::OutBack, i / 100.0f));
    EXPECT_NEAR(peak, 1.1f, 0.01f);
    EXPECT_LT(ApplyEase(Ease::InBack, 0.2f), 0);
}

TEST(Ease, ProgressOutsideTheUnitRangeIsClamped) {
    EXPECT_EQ(ApplyEase(Ease::OutBack, -0.5f), 0);
    EXPECT_EQ(ApplyEase(Ease::InElastic, 1.5f), 1);
    EXPECT_EQ(ApplyEase(Ease::Linear, std::numeric_limits<float>::quiet_NaN()), 0);
}

} // namespace
