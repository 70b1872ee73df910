#include <gtest/gtest.h>

#include "flow/LevelController.h"

namespace capy {
namespace {

// One frame of the turning gesture: pointer angle a, orientation z as the engine reports it,
// reference angle L; the expected unwrapped reference and candidate orientation.
struct TurnCase {
    const char* what;
    float a, z, last;
    float expectLast, expectTheta;
};

TEST(TurnStep, UnwrapsAcrossTheSeamsAndClampsToTenDegrees) {
    const TurnCase cases[] = {
        {"small step towards the pointer", 25, 20, 20, 20, 25},
        {"exactly ten degrees", 30, 20, 20, 20, 30},
        {"fast sweep anticlockwise clamps", 80, 20, 20, 20, 30},
        {"fast sweep clockwise clamps", -40, 0, 0, 0, -10},
        {"anticlockwise over 180: from 170 to -175", -175, 170, 170, -190, -180},
        {"clockwise over 180: from -170 (190) to 175", 175, 190, -170, 190, 180},
        {"anticlockwise over 0: from -10 (350) to 5", 5, 350, -10, -10, 0},
        {"clockwise over 0: from 10 to -5", -5, 10, 10, 10, 0},
        {"below 0 and going further down", -20, 350, -10, -10, -20},
        {"pointer just past 180 with a turned reference", -170, 180, -180, -180, -170},
        // The pointer 120° clockwise of the body: it turns the short way, clockwise.
        {"reference above 180 with the pointer in the first quadrant", 80, 200, 200, -160, -170},
        {"pointer past the back of a body at exactly 90", -170, 90, 90, 90, 100},
    };
    for (const TurnCase& c : cases) {
        const TurnCandidate r = LevelController::ComputeTurn(c.a, c.z, c.last);
        EXPECT_FLOAT_EQ(r.lastAngle, c.expectLast) << c.what;
        EXPECT_FLOAT_EQ(r.theta, c.expectTheta) << c.what;
    }
}

TEST(TurnStep, OrientationsReadAsTheEngineReportsThem) {
    // The reported range includes 0 and excludes 360: 360 reads as 0, and -180 as 180.
    const std::pair<float, float> cases[] = {{0, 0},    {-10, 350},  {370, 10},       {360, 0},
                                             {-360, 0}, {-180, 180}, {179.5f, 179.5f}};
    for (auto [raw, reported] : cases) EXPECT_FLOAT_EQ(LevelController::NormalizeRotation(raw), reported) << raw;
}

} // namespace
} // namespace capy
