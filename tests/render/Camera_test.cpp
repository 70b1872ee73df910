/*
 * Checks an orthographic camera's conversions between screen, viewport and world space, and which
 * camera counts as the main one. The conversion tests run once per screen size, with a camera set
 * back 10 units and slightly lowered, and compare results with extents worked out from the
 * orthographic size. The main camera tests change activity, enabled state, sibling order and
 * lifetime on a fresh engine and ask for the main camera after each step.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Camera.h"
#include "engine/Engine.h"

using namespace capy;

namespace {

// Compares each component separately, so a failure shows which axis is off.
void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

struct ScreenCase {
    int width, height;
    // Half the visible height in world units; the visible width follows from the screen's aspect.
    float orthographicSize;
};

class CameraTest : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override {
        engine.screen().width = GetParam().width;
        engine.screen().height = GetParam().height;
        GameObject* go = engine.CreateGameObject("Main Camera");
        // With the camera at z = -10, a screen point of depth 10 lands on the world plane z = 0.
        // The offset in y shows up any conversion that ignores the camera's position.
        go->transform().SetLocalPosition({0, -0.35f, -10});
        camera = go->AddComponent<Camera>();
        camera->orthographicSize = GetParam().orthographicSize;
    }
    Engine engine;
    Camera* camera = nullptr;
};

TEST_P(CameraTest, EdgesOfTheScreenSitAtTheOrthographicExtent) {
    const ScreenCase s = GetParam();
    // The float comes first, so the product is divided as a float and not as integers. For
    // 1080x1920 at 6.25 this is 3.515625.
    const float halfWidth = s.orthographicSize * s.width / s.height;
    ExpectNear(camera->ScreenToWorldPoint({s.width / 2.0f, s.height / 2.0f, 10}), {0, -0.35f, 0});
    // Screen (0, 0) is the bottom left corner, as y grows upwards, so it maps to the lowest x and
    // y in view.
    ExpectNear(camera->ScreenToWorldPoint({0, 0, 10}), {-halfWidth, -0.35f - s.orthographicSize, 0});
    ExpectNear(camera->ScreenToWorldPoint({float(s.width), float(s.height), 10}),
               {halfWidth, -0.35f + s.orthographicSize, 0});
    ExpectNear(camera->ViewportToWorldPoint({1, 1, 10}), {halfWidth, -0.35f + s.orthographicSize, 0});
    EXPECT_NEAR(camera->aspect(), float(s.width) / s.height, 1e-6f);
}

TEST_P(CameraTest, ConversionsRoundTrip) {
    const Vec3 points[] = {{0, 0, 0}, {2.5f, -3.25f, 0}, {-3.5f, 5.9f, 1}, {0.92f, 0.46f, -2}};
    for (Vec3 w : points) {
        const Vec3 screen = camera->WorldToScreenPoint(w);
        // Screen z is the distance from the camera, not the world z: a point at z = -2 is 8 away.
        EXPECT_NEAR(screen.z, w.z + 10, 1e-4f);
        ExpectNear(camera->ScreenToWorldPoint(screen), w);
        const Vec3 viewport = camera->WorldToViewportPoint(w);
        ExpectNear(camera->ViewportToWorldPoint(viewport), w);
        // Screen values run into the thousands of pixels, so float rounding needs a looser
        // tolerance than world units do.
        ExpectNear(camera->ViewportToScreenPoint(viewport), screen, 1e-2f);
    }
}

// The sizes the camera fitting picks for a 7-wide board: exactly 9:16, and a tall phone
// whose size is divided by aspect / 0.5625.
INSTANTIATE_TEST_SUITE_P(Screens, CameraTest,
                         ::testing::Values(ScreenCase{1080, 1920, 6.25f}, ScreenCase{1080, 2340, 7.6171875f},
                                           ScreenCase{1200, 1920, 8.4f}),
                         [](const auto& info) {
                             // GoogleTest wants unique names made of letters, digits and
                             // underscores, so the sizes are joined with an x, as in 1080x1920.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(CameraWidthTest, TallScreenWithResizedCameraShowsTheSameWidth) {
    Engine engine;
    Camera* camera = engine.CreateGameObject("Main Camera")->AddComponent<Camera>();
    engine.screen() = Screen{1080, 1920};
    camera->orthographicSize = 6.25f;
    // The camera sits at the origin, so the x of the right edge is half the visible width: 6.25 ×
    // 1080 / 1920 = 3.515625.
    const float wide = camera->ScreenToWorldPoint({1080, 0, 0}).x;
    engine.screen() = Screen{1080, 2340};
    // The aspect 0.4615 over 0.5625 is about 0.8205, so the size grows to 7.6171875. Times the
    // narrower aspect, that is 3.515625 again.
    camera->orthographicSize = 6.25f / ((1080.0f / 2340.0f) / 0.5625f);
    EXPECT_NEAR(camera->ScreenToWorldPoint({1080, 0, 0}).x, wide, 1e-4f);
    EXPECT_NEAR(wide, 3.515625f, 1e-4f);
}

TEST(CameraMainTest, IsTheFirstActiveEnabledCamera) {
    Engine engine;
    // A new engine has no camera, and the lookup answers null rather than failing.
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject* off = engine.CreateGameObject("Off");
    Camera* offCamera = off->AddComponent<Camera>();
    off->SetActive(false);
    Camera* disabled = engine.CreateGameObject("Disabled")->AddComponent<Camera>();
    disabled->SetEnabled(false);
    Camera* live = engine.CreateGameObject("Main Camera")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), live);
    // This object was created before the live camera's and so comes first in the hierarchy. Once
    // active it takes over, though the other camera is still usable.
    off->SetActive(true);
    EXPECT_EQ(Camera::main(), offCamera);
}

// The main camera is kept in a list, not found by a walk: the list must follow hierarchy order,
// reordering, destruction and the pool's deactivation.
TEST(CameraMainTest, FollowsHierarchyOrderAndDestruction) {
    Engine engine;
    GameObject* rig = engine.CreateGameObject("Rig");
    Camera* late = engine.CreateGameObject("Late")->AddComponent<Camera>();
    Camera* nested = engine.CreateGameObject("Nested", &rig->transform())->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nested); // a child of the first root comes before the second root
    // Moving the root must reorder the list at once, with no frame run in between.
    late->transform().SetAsFirstSibling();
    EXPECT_EQ(Camera::main(), late);
    engine.Destroy(&late->gameObject());
    EXPECT_EQ(Camera::main(), nested); // going at the end of the frame already counts as gone
    // Destroy only marks the object; this removes it. The late pointer must not be used from here
    // on, and the answer must stay the same.
    engine.FlushDestroyed();
    EXPECT_EQ(Camera::main(), nested);
    // The camera's own object is untouched: switching off its parent is enough to take it out, and
    // switching the parent on brings it back.
    rig->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    rig->SetActive(true);
    nested->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    nested->SetEnabled(true);
    EXPECT_EQ(Camera::main(), nested);
}

} // namespace
