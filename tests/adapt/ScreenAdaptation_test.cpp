/*
 * Checks how the camera, the canvas scaler and a safe-area panel fit themselves to the shape of
 * the screen. A test builds its own Engine, sets the screen where its size matters, adds the
 * components, and then either calls SetOrthoSizeCam directly or runs a frame so that the
 * components act on their own. Camera and canvas results turn on whether width / height is below
 * or above 9 / 16, and panel anchors are fractions of the screen height. The last test keeps one
 * engine alive and resizes its screen several times, so there the state of one step carries into
 * the next.
 */
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "flow/GameManager.h"
#include "util/CameraResize.h"
#include "util/CanvasAdapter.h"
#include "util/SafeAreaUI.h"

using namespace capy;

namespace {

// Differs from the fitted position in x, y and z, so a camera that was moved cannot be mistaken
// for one that was left alone.
constexpr Vec3 START{1, 2, -5};

// A camera object on a screen of the given size. The size is written before the components are
// added, so they cannot see another one first. The two pointers refer to components made through
// the rig's own engine, so use them only while the rig lives.
struct CameraRig {
    explicit CameraRig(int width, int height) {
        engine.screen().width = width;
        engine.screen().height = height;
        GameObject* go = engine.CreateGameObject("Main Camera");
        go->transform().SetLocalPosition(START);
        camera = go->AddComponent<Camera>();
        resize = go->AddComponent<CameraResize>();
    }
    Engine engine;
    Camera* camera = nullptr;
    CameraResize* resize = nullptr;
};

struct SizeCase {
    int size;
    float orthoSize;
    // When false, the camera must still be at START and y is not looked at.
    bool moves;
    float y;
};

TEST(CameraResizeTest, SizeTableOnAReferenceScreen) {
    // Sizes 4 and 15 stand just outside the range 5 to 14 that moves the camera. Sizes 11 to 13
    // get the same 8.4 as the sizes outside it, so there only the position tells the two apart.
    const SizeCase cases[] = {
        {1, 8.4f, false, 0},      {4, 8.4f, false, 0},      {5, 5.25f, true, -0.35f}, {6, 5.25f, true, -0.35f},
        {7, 6.25f, true, -0.35f}, {8, 6.25f, true, -0.35f}, {9, 7.25f, true, -0.35f}, {10, 7.25f, true, -0.35f},
        {11, 8.4f, true, -0.35f}, {12, 8.4f, true, -0.35f}, {13, 8.4f, true, -0.35f}, {14, 9.6f, true, -0.7f},
        {15, 8.4f, false, 0},     {40, 8.4f, false, 0},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.size);
        // A new rig for each row, because both the position and the result of the screen test stay
        // with the component after a call.
        CameraRig rig(1080, 1920);
        rig.resize->SetOrthoSizeCam(c.size);
        EXPECT_FALSE(rig.resize->needResizeCamera);
        EXPECT_FLOAT_EQ(rig.camera->orthographicSize, c.orthoSize);
        const Vec3 expected = c.moves ? Vec3{0, c.y, -10} : START;
        EXPECT_EQ(rig.camera->transform().localPosition(), expected);
    }
}

// 1080 / 2340 is 0.4615, and divided by 9 / 16 that gives a diff of 0.8205. The table's size is
// divided by it: 6.25 / 0.8205 = 7.617 for size 7, and 8.4 / 0.8205 = 10.2375 for size 12. Size
// 15, which does not move the camera, is widened all the same.
TEST(CameraResizeTest, NarrowScreenWidensTheView) {
    struct Case {
        int size;
        float orthoSize;
    };
    for (const Case c : {Case{7, 7.6171875f}, Case{12, 10.2375f}, Case{15, 10.2375f}}) {
        SCOPED_TRACE(c.size);
        CameraRig rig(1080, 2340);
        rig.resize->SetOrthoSizeCam(c.size);
        EXPECT_TRUE(rig.resize->needResizeCamera);
        EXPECT_NEAR(rig.resize->diff, 0.8205128f, 1e-6f);
        EXPECT_NEAR(rig.camera->orthographicSize, c.orthoSize, 1e-4f);
    }
}

// The first SetOrthoSizeCam settles whether the view is widened, and later calls reuse that
// answer. The height is written straight into the screen here, without Resize and without a frame,
// so nothing asks for a new fit. Both directions are tried: narrow stays widened at 7.617, and
// wide stays at 6.25.
TEST(CameraResizeTest, ScreenIsTestedOnceOnly) {
    {
        CameraRig narrow(1080, 2340);
        narrow.resize->SetOrthoSizeCam(7);
        narrow.engine.screen().height = 1920; // turned or resized after the first level
        narrow.resize->SetOrthoSizeCam(7);
        EXPECT_NEAR(narrow.camera->orthographicSize, 7.6171875f, 1e-4f);
    }
    {
        CameraRig wide(1080, 1920);
        wide.resize->SetOrthoSizeCam(7);
        wide.engine.screen().height = 2340;
        wide.resize->SetOrthoSizeCam(7);
        EXPECT_FALSE(wide.resize->needResizeCamera);
        EXPECT_FLOAT_EQ(wide.camera->orthographicSize, 6.25f);
    }
}

// The object has no Camera to take the size, yet it still gets the position for size 14, and the
// screen test still counts as done.
TEST(CameraResizeTest, WithoutACameraOnlyTheObjectMoves) {
    Engine engine;
    GameObject* go = engine.CreateGameObject("Rig");
    auto* resize = go->AddComponent<CameraResize>();
    resize->SetOrthoSizeCam(14);
    EXPECT_EQ(go->transform().localPosition(), (Vec3{0, -0.7f, -10}));
    EXPECT_TRUE(resize->hasCalculateDiff);
}

// The ratios are 0.625, 0.4615, 0.5625 and 0.75. Only those above 0.5625 give a match of 1. 1080 x
// 1920 is exactly 9 / 16 and falls on the 0 side, so the comparison has to stay strict.
TEST(CanvasAdapterTest, FollowsHeightOnlyOnScreensWiderThanNineSixteenths) {
    struct Case {
        int width, height;
        float match;
    };
    for (const Case c : {Case{1200, 1920, 1}, Case{1080, 2340, 0}, Case{1080, 1920, 0}, Case{1536, 2048, 1}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Engine engine;
        engine.screen().width = c.width;
        engine.screen().height = c.height;
        auto* camera = engine.CreateGameObject("Main Camera")->AddComponent<Camera>();
        GameObject* go = engine.CreateGameObject("Canvas");
        auto* canvas = go->AddComponent<Canvas>();
        auto* scaler = go->AddComponent<CanvasScaler>();
        // Neither of the expected results, so a 0 or a 1 afterwards shows that the adapter wrote
        // it.
        scaler->matchWidthOrHeight = 0.5f;
        auto* adapter = go->AddComponent<CanvasAdapter>();
        engine.Frame();
        EXPECT_EQ(scaler->matchWidthOrHeight, c.match);
        EXPECT_EQ(canvas->worldCamera, camera);
        EXPECT_EQ(adapter->canvasScaler, scaler);
        EXPECT_EQ(adapter->width, static_cast<float>(c.width));
        EXPECT_EQ(adapter->height, static_cast<float>(c.height));
    }
}

TEST(CanvasAdapterTest, ObjectWithoutScalerOrCanvasIsHarmless) {
    Engine engine;
    auto* adapter = engine.CreateGameObject("Bare")->AddComponent<CanvasAdapter>();
    engine.Frame();
    EXPECT_EQ(adapter->canvasScaler, nullptr);
    EXPECT_EQ(adapter->canvas, nullptr);
}

// The safe area starts at y 60 and is 2180 high, so it ends at 2240, which leaves 100 of the 2340
// pixels for the notch. The bottom flag replaces the whole of anchorMin and the top flag the whole
// of anchorMax, x included: 0.1 becomes 0 and 0.9 becomes 1. An anchor whose flag is off keeps its
// authored value.
TEST(SafeAreaUITest, FlagsPickTheAnchorsOfTheMeasuredSafeArea) {
    struct Case {
        bool bottom, top;
        Vec2 anchorMin, anchorMax;
    };
    // A 1080 x 2340 phone with a 100 px notch on top and a 60 px bar at the bottom.
    const Vec2 minAnchor{0, 60.0f / 2340}, maxAnchor{1, 2240.0f / 2340};
    const Vec2 authoredMin{0.1f, 0.2f}, authoredMax{0.9f, 0.8f};
    const Case cases[] = {
        {false, false, authoredMin, authoredMax},
        {true, false, minAnchor, authoredMax},
        {false, true, authoredMin, maxAnchor},
        {true, true, minAnchor, maxAnchor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bottom) + std::to_string(c.top));
        Engine engine;
        engine.screen().width = 1080;
        engine.screen().height = 2340;
        engine.screen().safeArea = {0, 60, 1080, 2180};
        GameObject* panel = engine.CreateGameObject("Panel");
        auto* rect = panel->AddComponent<RectTransform>();
        rect->anchorMin = authoredMin;
        rect->anchorMax = authoredMax;
        const Vec2 offset = rect->sizeDelta;
        auto* safe = panel->AddComponent<SafeAreaUI>();
        // The flags are set before the first frame, since that frame is when the anchors are
        // worked out.
        safe->isSafeBottom = c.bottom;
        safe->isSafeTop = c.top;
        engine.Frame();
        EXPECT_EQ(safe->rectTransform, rect);
        EXPECT_NEAR(rect->anchorMin.x, c.anchorMin.x, 1e-6f);
        EXPECT_NEAR(rect->anchorMin.y, c.anchorMin.y, 1e-6f);
        EXPECT_NEAR(rect->anchorMax.x, c.anchorMax.x, 1e-6f);
        EXPECT_NEAR(rect->anchorMax.y, c.anchorMax.y, 1e-6f);
        EXPECT_EQ(rect->sizeDelta, offset) << "only the anchors move";
    }
}

// InstanceIfAlive only looks and does not create, so the check itself cannot bring the manager
// into being.
TEST(SafeAreaUITest, PanelWithoutFlagsMakesNoGameManager) {
    Engine engine;
    GameObject* panel = engine.CreateGameObject("Panel");
    panel->AddComponent<RectTransform>();
    panel->AddComponent<SafeAreaUI>();
    engine.Frame();
    EXPECT_EQ(GameManager::InstanceIfAlive(), nullptr);
}

// Resize, unlike a direct write to the width or height, makes the components fit again, and one
// frame has to be enough for all of them. The order of creation matters: the panel hangs under an
// object older than the game manager, so it must not depend on the manager having updated first in
// that frame.
TEST(ScreenAdaptationTest, AResizedScreenIsFittedAgainFromTheNextFrame) {
    Engine engine;
    engine.screen().Resize(1080, 1920, {0, 0, 1080, 1920});
    GameObject* ui = engine.CreateGameObject("UI"); // its panel updates before the game manager
    auto* game = engine.CreateGameObject("GameManager")->AddComponent<GameManager>();
    GameObject* cameraObject = engine.CreateGameObject("Main Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    auto* resize = cameraObject->AddComponent<CameraResize>();
    GameObject* canvasObject = engine.CreateGameObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    canvasObject->AddComponent<CanvasAdapter>();
    engine.Frame();
    GameObject* panel = engine.CreateGameObject("Panel", &ui->transform());
    auto* rect = panel->AddComponent<RectTransform>();
    auto* safe = panel->AddComponent<SafeAreaUI>();
    safe->isSafeBottom = safe->isSafeTop = true;
    engine.Frame();
    resize->SetOrthoSizeCam(7);
    // The starting point on a 9 / 16 screen. If it were wrong, the rows below would say nothing
    // about resizing, so the test stops here.
    ASSERT_FLOAT_EQ(camera->orthographicSize, 6.25f);

    struct Case {
        int width, height;
        Rect safeArea;
        float orthoSize, match;
        Vec2 anchorMin, anchorMax;
        float screenWidth, screenHeight;
    };
    // The rows run in order on the same objects. The narrow screen widens the view to 7.617, and
    // the next two must bring it back to 6.25 and the anchors back to the full height, which fails
    // if a fit builds on the previous result instead of the authored one.
    const Case cases[] = {
        {1080, 2340, {0, 60, 1080, 2180}, 7.6171875f, 0, {0, 60.0f / 2340}, {1, 2240.0f / 2340}, 1080, 2340},
        {1200, 1920, {0, 0, 1200, 1920}, 6.25f, 1, {0, 0}, {1, 1}, 1200, 1920},
        {1080, 1920, {0, 0, 1080, 1920}, 6.25f, 0, {0, 0}, {1, 1}, 1080, 1920},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine.screen().Resize(c.width, c.height, c.safeArea);
        engine.Frame();
        EXPECT_NEAR(camera->orthographicSize, c.orthoSize, 1e-4f);
        EXPECT_EQ(scaler->matchWidthOrHeight, c.match);
        EXPECT_NEAR(rect->anchorMin.y, c.anchorMin.y, 1e-6f);
        EXPECT_NEAR(rect->anchorMax.y, c.anchorMax.y, 1e-6f);
        EXPECT_NEAR(game->screenWidth, c.screenWidth, 1e-3f);
        EXPECT_NEAR(game->screenHeight, c.screenHeight, 1e-3f);
    }
}

} // namespace
