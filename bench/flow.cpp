#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "board/BoardComponents.h"
#include "board/Capybara.h"
#include "board/Cell.h"
#include "board/Grid.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Physics2D.h"
#include "engine/Resources.h"
#include "engine/TweenManager.h"
#include "flow/FlowComponents.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "platform/Platform.h"
#include "profile/UserConfig.h"
#include "util/UtilComponents.h"

using namespace capy;

namespace {

// The largest shipped level: 13 x 14 with 26 capybaras.
constexpr int LARGEST_LEVEL = 40;

// The game scene reduced to what a level needs: game manager, level controller with its board,
// the main camera, and a loaded profile at the largest level.
struct FlowScene {
    Engine engine;
    GameManager* game = nullptr;
    LevelController* controller = nullptr;
    Camera* camera = nullptr;

    FlowScene() {
        Platform::InstallStore(std::make_unique<MemoryKeyValueStore>());
        UserConfig::ResetForTests();
        UserConfig::Instance().Init();
        UserConfig::Instance().SetCurLevel(LARGEST_LEVEL);
        ComponentRegistry& registry = engine.Service<Resources>().registry();
        RegisterBoardComponents(registry);
        RegisterFlowComponents(registry);
        RegisterUtilComponents(registry);
        engine.Service<Physics2D>();
        engine.Service<TweenManager>();
        GameObject* cameraObject = engine.CreateGameObject("Main Camera");
        cameraObject->transform().SetLocalPosition({0, -0.7f, -10});
        camera = cameraObject->AddComponent<Camera>();
        camera->orthographicSize = 9.6f;
        game = engine.CreateGameObject("GameManager")->AddComponent<GameManager>();
        GameObject* board = engine.CreateGameObject("Board");
        Grid* grid = board->AddComponent<Grid>();
        controller = board->AddComponent<LevelController>();
        controller->grid = grid;
        engine.Frame();
    }
    ~FlowScene() {
        UserConfig::ResetForTests();
        Platform::ResetToLocal();
    }
    // A frame with the pointer at a world point (screen pixels through the camera).
    void PointerAt(Vec2 world, bool press) {
        const Vec2 screen = camera->WorldToScreenPoint(world).xy();
        if (press) engine.input().QueuePointerDown(screen);
        else engine.input().QueuePointerMove(screen);
    }
};

void BM_LoadLevelLargest(benchmark::State& state) {
    FlowScene scene;
    scene.game->LoadLevel(); // the first board creates every piece; later ones come from the pool
    for (auto _ : state) {
        scene.game->LoadLevel();
        state.PauseTiming();
        if (scene.game->loadedLevel != LARGEST_LEVEL) state.SkipWithError("the largest level was not loaded");
        scene.engine.Frame(); // as between two levels: the delayed first markings run
        state.ResumeTiming();
    }
    state.counters["capybaras"] = static_cast<double>(scene.controller->grid->characters.size());
}
BENCHMARK(BM_LoadLevelLargest)->Unit(benchmark::kMicrosecond);

// One turn step of a held capybara on the largest board: the capybara cast, the rotated stone
// box cast, the re-marking of covered cells and the end-cell test at the tip. The pointer swings
// between two angles 10 degrees apart so every step turns.
void BM_TurnStepLargest(benchmark::State& state) {
    FlowScene scene;
    scene.game->LoadLevel();
    for (int i = 0; i < 10; ++i) scene.engine.Frame();
    Grid& grid = *scene.controller->grid;

    // A capybara that can be turned both ways by 10 degrees.
    Capybara* held = nullptr;
    float facing = 0, radius = 0;
    Vec2 start;
    for (Capybara* c : grid.characters) {
        if (c->HasLocked() || c->IsLockDirection()) continue;
        start = c->StartCell()->transform().position().xy();
        const Vec2 end = c->EndCell()->transform().position().xy();
        facing = Mathf::Facing(start, end);
        radius = Vec2::Distance(start, end) / 2;
        scene.PointerAt(start + Mathf::Direction(facing) * radius, true);
        scene.engine.Frame();
        if (scene.controller->characterSelected != c) continue;
        scene.PointerAt(start + Mathf::Direction(facing + 10) * radius, false);
        scene.engine.Frame();
        if (std::fabs(LevelController::NormalizeRotation(c->transform().localEulerZ()) -
                      LevelController::NormalizeRotation(facing + 10)) < 0.01f) {
            held = c;
            break;
        }
        scene.engine.input().QueuePointerUp({0, 0});
        scene.engine.Frame();
        scene.engine.Frame();
    }
    if (!held) {
        state.SkipWithError("no capybara on the board turns freely");
        return;
    }

    const Vec2 points[2] = {start + Mathf::Direction(facing) * radius, start + Mathf::Direction(facing + 10) * radius};
    int next = 0;
    for (auto _ : state) {
        scene.controller->Turn(points[next]);
        next ^= 1;
    }
}
BENCHMARK(BM_TurnStepLargest)->Unit(benchmark::kMicrosecond);

} // namespace
