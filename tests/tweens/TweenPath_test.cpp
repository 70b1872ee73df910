#include <utility>
#include <vector>

#include "TweenFixture.h"

using namespace capy;
using capy::testing::TweenTest;

namespace {

using Reached = std::vector<std::pair<int, std::int64_t>>; // waypoint index, frame

TEST_F(TweenTest, RunPathReportsWaypointsAndEndsOffTheEdge) {
    // A capybara on a board moved off the origin: DOPath works in world space.
    GameObject* board = Make("board");
    board->transform().SetLocalPosition({10, 0, 0});
    GameObject* capy = engine.CreateGameObject("capy", &board->transform());
    Reached reached;
    bool escaped = false;
    const std::int64_t start = engine.time().frameCount();
    // p0 at 3 units, p1 2 further: 5 units at 10 units a second.
    DOPath(capy->transform(), {{13, 0, 0}, {15, 0, 0}}, 0.5f, PathType::Linear, PathMode::Full3D, 10)
        .SetEase(Ease::Linear)
        .OnWaypointChange([&](int i) {
            reached.push_back({i, engine.time().frameCount() - start});
            if (i == 1) {
                EXPECT_NEAR(capy->transform().position().x, 13, 1e-4f); // the effect spawns here
            }
        })
        .OnComplete([&] {
            escaped = true;
            EXPECT_EQ(reached.back().first, 2);
        });
    RunTo(start + 9);
    EXPECT_NEAR(capy->transform().position().x, 11.5f, 1e-4f);
    RunTo(start + 29);
    EXPECT_FALSE(escaped);
    RunTo(start + 30);
    EXPECT_TRUE(escaped);
    EXPECT_EQ(reached, (Reached{{0, 1}, {1, 18}, {2, 30}}));
    EXPECT_EQ(capy->transform().localPosition(), (Vec3{5, 0, 0}));
}

TEST_F(TweenTest, PathMovesAtConstantSpeedAcrossUnequalSegments) {
    GameObject* go = Make();
    go->transform().SetLocalPosition({1, 1, 0});
    // Segments of 3 and 4 units over 0.7 s: one unit every 6 frames.
    DOLocalPath(go->transform(), {{4, 1, 0}, {4, 5, 0}}, 0.7f).SetEase(Ease::Linear);
    struct Sample {
        int frame;
        Vec3 at;
    };
    const Sample samples[] = {{6, {2, 1, 0}},  {12, {3, 1, 0}}, {18, {4, 1, 0}},
                              {24, {4, 2, 0}}, {36, {4, 4, 0}}, {42, {4, 5, 0}}};
    for (const Sample& s : samples) {
        RunTo(s.frame);
        SCOPED_TRACE(s.frame);
        EXPECT_NEAR(go->transform().localPosition().x, s.at.x, 1e-4f);
        EXPECT_NEAR(go->transform().localPosition().y, s.at.y, 1e-4f);
    }
}

TEST_F(TweenTest, WaypointsPassedInOneFrameAreAllReportedInOrderEachLoop) {
    GameObject* go = Make();
    std::vector<int> reached;
    // 10 units a second: the first frame passes the two waypoints 0.05 and 0.1 away.
    DOPath(go->transform(), {{0.05f, 0, 0}, {0.1f, 0, 0}, {1, 0, 0}}, 0.1f)
        .SetEase(Ease::Linear)
        .SetLoops(2)
        .OnWaypointChange([&](int i) { reached.push_back(i); });
    Run(1);
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2}));
    Run(20);
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3}));
    EXPECT_EQ(go->transform().position(), (Vec3{1, 0, 0}));
}

} // namespace
