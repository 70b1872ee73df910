// Turning by hand through the level controller's touch handling: wherever the player lets go, a
// capybara settles on a straight run of its cells along one of the six grid lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "engine/Camera.h"

using namespace capy;
using namespace capy::test;

namespace {

float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    return d < 0 ? d + 360 : d;
}

// Smallest difference of two angles, in degrees.
float AngleGap(float a, float b) {
    const float d = Wrap360(a - b);
    return std::min(d, 360 - d);
}

class TurnTest : public BoardTest, public ::testing::WithParamInterface<int> {
public:
    void SetUp() override {
        BoardTest::SetUp();
        engine.CreateGameObject("Main Camera")->AddComponent<Camera>()->orthographicSize = 8;
    }

    /// The smallest board with room for every line of `size` + 1 cells from its start cell.
    LevelData BoardFor(int size) {
        start = {size + 1, size + 1};
        return Level(2 * size + 3, 2 * size + 3, false);
    }

    Vec2 Screen(Vec2 world) const {
        const Vec3 s = Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }

    /// What `drag I DEG` does: press on the body halfway along it, sweep the pointer the shorter way
    /// round the start cell to `degrees` (at most 8° a frame, within a turn step's 10°), let go on
    /// the next frame, held long enough not to be a tap.
    void Drag(Capybara& a, float degrees) {
        const Vec2 start = a.StartCell()->transform().position().xy();
        const Vec2 grip = (start + a.EndCell()->transform().position().xy()) * 0.5f;
        const float radius = Vec2::Distance(start, grip);
        const float from = Mathf::Facing(start, grip);
        float sweep = std::fmod(degrees - from, 360.0f);
        if (sweep > 180) sweep -= 360;
        if (sweep <= -180) sweep += 360;
        const int frames = std::max(13, static_cast<int>(std::ceil(std::fabs(sweep) / 8)));
        engine.input().QueuePointerDown(Screen(grip));
        engine.Frame();
        Vec2 last = Screen(grip);
        for (int k = 1; k <= frames; ++k) {
            const float angle = from + sweep * static_cast<float>(k) / static_cast<float>(frames);
            last = Screen(start + Mathf::Direction(angle) * radius);
            engine.input().QueuePointerMove(last);
            engine.Frame();
        }
        engine.input().QueuePointerUp(last);
        engine.Frame();
    }

    /// Checks that `a` lies on a straight run of its cells and marks exactly those; returns the
    /// run's direction, or none after a failure.
    std::optional<int> ExpectOnAGridLine(const Capybara& a) {
        const CellData end{a.EndCell()->idX, a.EndCell()->idY};
        const std::optional<HexRun> run = RunBetween(shape, start, end);
        EXPECT_TRUE(run.has_value()) << "end cell (" << end.idX << ", " << end.idY << ") is on no grid line";
        if (!run) return std::nullopt;
        EXPECT_EQ(run->steps, a.Size() - 1) << "end cell at the wrong distance";
        const float facing = static_cast<float>(DirectionAngle(run->direction));
        EXPECT_LT(AngleGap(a.transform().localEulerZ(), facing), 1e-3f)
            << "settled at " << a.transform().localEulerZ() << "°, end cell at " << facing << "°";
        const Vec2 from = a.StartCell()->transform().position().xy();
        EXPECT_NEAR(Vec2::Distance(from, a.EndCell()->transform().position().xy()),
                    static_cast<float>((a.Size() - 1) * GameConfig::SPACE_CELL), 1e-4f);
        std::vector<Cell*> covered;
        for (int k = 0; k < a.Size(); ++k) covered.push_back(CellAt(Step(start, run->direction, k)));
        EXPECT_EQ(a.cells, covered) << "the marked cells are the run's, in order";
        return run->direction;
    }

    CellData start;
};

// Every 5° on an open board: the capybara settles on the grid line nearest to where it was let
// go, or on the last one it passed, and runs off along it unless that is the line it started on.
TEST_P(TurnTest, LettingGoAtAnyAngleSettlesOnAGridLineAndRunsAlongIt) {
    const int size = GetParam();
    for (int degrees = 0; degrees < 360; degrees += 5) {
        SCOPED_TRACE("let go at " + std::to_string(degrees) + "°");
        LevelData data = BoardFor(size);
        data.characterDatas = {Capy(size, start, D90)};
        ASSERT_TRUE(Build(data));
        Capybara& a = *Capybara_(0);
        Drag(a, static_cast<float>(degrees));

        if (const std::optional<int> direction = ExpectOnAGridLine(a)) {
            const float settled = static_cast<float>(DirectionAngle(*direction));
            // A line nearest to the hand (two when it is halfway), or the last one the sweep from
            // 90° passed.
            const float hand = static_cast<float>(degrees);
            float sweep = Wrap360(hand - 90);
            if (sweep > 180) sweep -= 360;
            const float passed = Wrap360(90 + 60 * std::trunc(sweep / 60));
            EXPECT_TRUE(AngleGap(settled, hand) <= 30 + 1e-3f || AngleGap(settled, passed) < 1e-3f)
                << "settled at " << settled << "°";
            const bool onALine = (degrees - 30) % 60 == 0;
            EXPECT_TRUE(!onALine || AngleGap(settled, hand) < 1e-3f) << "let go on a grid line";

            if (AngleGap(settled, 90) < 1e-3f && degrees != 90) {
                // Turned and let go on its own line again: the player was turning, not sending.
                EXPECT_FALSE(a.IsRunning()) << "sent off after a turn back onto its own line";
                grid->RecycleAllElement();
                continue;
            }
            ASSERT_TRUE(a.IsRunning()) << "nothing lies ahead on an open board";
            // Past the crouch the run has begun.
            Run(static_cast<int>(std::ceil(Capybara::CROUCH_TIME * 60)) + 3);
            const Vec2 moved = a.transform().position().xy() - a.StartCell()->transform().position().xy();
            EXPECT_LT(AngleGap(Mathf::Facing({0, 0}, moved), settled), 0.01f) << "runs along its grid line";
        }
        grid->RecycleAllElement();
    }
}

struct BlockerCase {
    const char* name;
    std::function<void(TurnTest&, LevelData&, CellData start, int size)> place;
};

// Beside stones and capybaras that stop the turn between grid lines, with stones further out on
// every line so that nothing runs, turned again and again from wherever it last settled: the
// capybara always settles on a grid line, on cells that hold no stone and no other capybara, and
// it alone claims them.
TEST_P(TurnTest, ATurnStoppedBetweenGridLinesStillSettlesOnOne) {
    const int size = GetParam();
    const std::vector<BlockerCase> cases = {
        {"nothing near", [](TurnTest&, LevelData&, CellData, int) {}},
        {"stones between the grid lines at 0° and 120°",
         [](TurnTest& t, LevelData& d, CellData s, int) {
             d.stoneDatas.push_back(StoneData(t.Step(t.Step(s, D30), D330)));
             d.stoneDatas.push_back(StoneData(t.Step(t.Step(s, D90), D150)));
         }},
        {"a stone just past the tip on the 30° line",
         [](TurnTest& t, LevelData& d, CellData s, int n) { d.stoneDatas.push_back(StoneData(t.Step(s, D30, n))); }},
        {"capybaras on the lines beside 30° and 150°",
         [](TurnTest& t, LevelData& d, CellData s, int) {
             d.characterDatas.push_back(t.Capy(2, t.Step(s, D330), D30));
             d.characterDatas.push_back(t.Capy(2, t.Step(s, D210), D150));
         }},
    };
    for (const BlockerCase& c : cases) {
        LevelData data = BoardFor(size);
        data.characterDatas = {Capy(size, start, D90)};
        c.place(*this, data, start, size);
        for (int dir = 0; dir < HEX_DIRECTION_COUNT; ++dir)
            data.stoneDatas.push_back(StoneData(Step(start, dir, size + 1)));
        ASSERT_TRUE(Build(data));
        Capybara& a = *Capybara_(0);
        for (int degrees = 0; degrees < 360; degrees += 5) {
            SCOPED_TRACE(std::string(c.name) + ", let go at " + std::to_string(degrees) + "°");
            Drag(a, static_cast<float>(degrees));
            ASSERT_FALSE(a.IsRunning()) << "every line is blocked further out";
            if (!ExpectOnAGridLine(a)) continue;
            for (const Cell* cell : a.cells) {
                EXPECT_EQ(cell->stone, nullptr) << "lies over a stone at (" << cell->idX << ", " << cell->idY << ")";
                EXPECT_EQ(cell->character, &a) << "lies over another at (" << cell->idX << ", " << cell->idY << ")";
            }
            int claimed = 0;
            for (const ColCell& column : grid->colCells)
                claimed += static_cast<int>(std::count_if(column.cells.begin(), column.cells.end(),
                                                          [&](const Cell* cell) { return cell->character == &a; }));
            EXPECT_EQ(claimed, size) << "cells it left go free";
        }
        grid->RecycleAllElement();
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, TurnTest, ::testing::Values(2, 3, 4, 5),
                         [](const ::testing::TestParamInfo<int>& info) { return "Size" + std::to_string(info.param); });

} // namespace
