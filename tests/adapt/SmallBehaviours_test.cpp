/*
 * Checks small components on the shared fixture: timed return to the pool, a spinning object, the
 * frame rate label and the collider path editor. The fixture supplies the engine and Frames, which
 * steps it by sixtieths of a second, so delays and angles are written as exact frame counts. The
 * label is read back from the draw commands of a built frame, while the path editor is driven by
 * calling Apply directly and needs no frames.
 */
#include "AdaptFixture.h"

#include <cmath>

#include "engine/ObjectPool.h"
#include "engine/PolygonCollider2D.h"
#include "engine/RenderService.h"
#include "util/AutoDestroy.h"
#include "util/ConfigColidder.h"
#include "util/Rotate.h"
#include "util/ShowFps.h"

using namespace capy;
using namespace capy::adapttest;

namespace {

using SmallBehaviourTest = AdaptTest;

TEST_F(SmallBehaviourTest, AutoDestroyReturnsToThePoolAfterEachEnabling) {
    struct Case {
        const char* path;
        int frames; // the delay in frames
    };
    ObjectPool& pool = engine.Service<ObjectPool>();
    for (const Case c : {Case{"Effects/Puff", 120}, Case{"Effects/SlowPuff", 30}}) {
        SCOPED_TRACE(c.path);
        // The second round shows that the delay starts afresh when an object is used again. The
        // parked count is still 1 after it, so the second Spawn took the parked object instead of
        // making another.
        for (int round = 0; round < 2; ++round) {
            GameObject* effect = pool.Spawn(c.path);
            ASSERT_NE(effect, nullptr);
            // One frame short of the delay the effect must still be active, and the next frame
            // must park it, which pins the delay to a single frame.
            Frames(c.frames - 1);
            EXPECT_TRUE(effect->activeInHierarchy());
            Frames(1);
            EXPECT_FALSE(effect->activeInHierarchy());
            EXPECT_EQ(pool.parkedCount(c.path), 1u);
        }
    }
}

// The first enabling would end at frame 120, only 60 frames after the second one. The effect is
// still active 119 frames after the second, so disabling it must have dropped the first delay.
TEST_F(SmallBehaviourTest, AutoDestroyForgetsAnEarlierEnabling) {
    ObjectPool& pool = engine.Service<ObjectPool>();
    GameObject* effect = pool.Spawn("Effects/Puff");
    Frames(60);
    effect->SetActive(false);
    effect->SetActive(true); // a new 2 s from here
    Frames(119);
    EXPECT_TRUE(effect->activeInHierarchy());
    Frames(1);
    EXPECT_EQ(pool.parkedCount("Effects/Puff"), 1u);
}

// The turn is 100 degrees a second, shown by narrowing the x scale with the cosine of the angle: 2
// at the start, 0 at 90 degrees, -2 at 180. The y scale and the z rotation set beforehand must
// survive.
TEST_F(SmallBehaviourTest, RotateSpinsAboutTheVerticalAxis) {
    GameObject* go = engine.CreateGameObject("Star");
    go->transform().SetLocalEulerZ(180);
    go->transform().SetLocalScale({2, 3, 1});
    auto* rotate = go->AddComponent<Rotate>();
    struct Step {
        int frames; // more frames run
        float y;    // degrees turned so far
    };
    // Frames add up from row to row: 1, 27, 54, 108 and 324. After 324 frames, or 5.4 s, the angle
    // is 540, so it is not wrapped at 360.
    for (const Step s : {Step{1, 100.0f / 60}, Step{26, 45}, Step{27, 90}, Step{54, 180}, Step{216, 540}}) {
        Frames(s.frames);
        SCOPED_TRACE(s.y);
        EXPECT_NEAR(rotate->angle.y, s.y, 1e-3f);
        EXPECT_NEAR(go->transform().localScale().x, 2 * std::cos(s.y * DEG2RAD), 1e-4f);
        EXPECT_FLOAT_EQ(go->transform().localScale().y, 3.0f);
        EXPECT_FLOAT_EQ(go->transform().eulerZ(), 180.0f);
    }
    EXPECT_EQ(rotate->angle.x, 0.0f);
}

TEST_F(SmallBehaviourTest, RotateFollowsScaledTime) {
    auto* rotate = engine.CreateGameObject("Star")->AddComponent<Rotate>();
    Frames(1);
    const float before = rotate->angle.y;
    engine.time().SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(rotate->angle.y, before);
}

// The rate is one over the frame time in whole numbers, so 0.3 s gives 3.33 and prints 3. A frame
// time of 0 prints 0 fps and must not be divided by.
TEST(ShowFpsTextTest, FormatsTimeAndRate) {
    struct Case {
        float deltaTime;
        const char* text;
    };
    for (const Case c :
         {Case{1.0f / 60, "16.7 ms (60 fps)"}, Case{0.02f, "20.0 ms (50 fps)"}, Case{1.0f / 30, "33.3 ms (30 fps)"},
          Case{0.3f, "300.0 ms (3 fps)"}, Case{0, "0.0 ms (0 fps)"}})
        EXPECT_EQ(ShowFps::FormatText(c.deltaTime), c.text);
}

TEST_F(SmallBehaviourTest, ShowFpsSmoothsAndDrawsARedLabelAlongTheTop) {
    // Set to another value first, so that the 60 below can only come from adding the component. No
    // frame has run by then.
    engine.time().targetFrameRate = 30;
    auto* fps = engine.CreateGameObject("Fps")->AddComponent<ShowFps>();
    EXPECT_EQ(engine.time().targetFrameRate, 60);
    for (int i = 0; i < 5; ++i) {
        const float before = fps->deltaTime;
        Frames(1);
        // Each frame closes a tenth of the gap to the unscaled frame time, so a single slow frame
        // moves the label only a little.
        EXPECT_NEAR(fps->deltaTime, before + (engine.time().unscaledDeltaTime() - before) * 0.1f, 1e-7f);
    }

    // Builds a new frame on each call, so it shows the state of the label at that moment.
    const auto labels = [&] {
        std::vector<DrawCommand> out;
        for (const DrawCommand& c : platform->BuildFrame().commands())
            if (c.kind == DrawCommand::Kind::Text) out.push_back(c);
        return out;
    };
    const std::vector<DrawCommand> drawn = labels();
    ASSERT_EQ(drawn.size(), 1u);
    const DrawCommand& label = drawn[0];
    EXPECT_EQ(label.text, ShowFps::FormatText(fps->deltaTime));
    EXPECT_EQ(label.fontSize, 38.0f); // 2 × 1920 / 100 in whole pixels
    // The y axis points up: the box starts at 1882 and ends at the top edge, 1920.
    EXPECT_EQ(label.box, (Rect{0, 1920 - 38, 1080, 38}));
    EXPECT_EQ(label.color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(label.align, TextAlign::UpperLeft);
    EXPECT_EQ(label.layer, 2);

    fps->gameObject().SetActive(false);
    EXPECT_TRUE(labels().empty());
    fps->gameObject().SetActive(true);
    EXPECT_EQ(labels().size(), 1u);
}

// Apply edits the collider's points in place, so a second run starts from the first one's result.
// Add takes (0, 0) to (1, -2) and then (2, -4), Ratio takes (1, 2) to (3, 6) and then (9, 18), and
// FlipX twice gives the square back. Both diff and ratio are set in every case, so an edit that
// used the wrong one would show.
TEST_F(SmallBehaviourTest, ConfigColidderEditsThePathEachRun) {
    const std::vector<Vec2> square{{0, 0}, {1, 0}, {1, 2}, {0, 2}};
    struct Case {
        eTypeConfigPolygonCollider edit;
        std::vector<Vec2> once, twice;
    };
    const Case cases[] = {
        {eTypeConfigPolygonCollider::Add, {{1, -2}, {2, -2}, {2, 0}, {1, 0}}, {{2, -4}, {3, -4}, {3, -2}, {2, -2}}},
        {eTypeConfigPolygonCollider::Ratio, {{0, 0}, {3, 0}, {3, 6}, {0, 6}}, {{0, 0}, {9, 0}, {9, 18}, {0, 18}}},
        {eTypeConfigPolygonCollider::FlipX, {{0, 0}, {-1, 0}, {-1, 2}, {0, 2}}, square},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.edit));
        GameObject* go = engine.CreateGameObject("Wing");
        auto* polygon = go->AddComponent<PolygonCollider2D>();
        polygon->points = square;
        auto* config = go->AddComponent<ConfigColidder>();
        config->polygonCollider = polygon;
        config->eTypeConfigPolygonCollider = c.edit;
        config->diff = {1, -2};
        config->ratio = 3;
        config->Apply();
        EXPECT_EQ(polygon->points, c.once);
        config->Apply();
        EXPECT_EQ(polygon->points, c.twice);

        config->index = 1; // a path the collider does not have
        config->Apply();
        EXPECT_EQ(polygon->points, c.twice);
    }
    ConfigColidder empty;
    empty.Apply(); // no collider: nothing happens
}

} // namespace
