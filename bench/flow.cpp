#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "board/BoardComponents.h"
#include "board/Capybara.h"
#include "board/Cell.h"
#include "board/Grid.h"
#include "board/LevelSolver.h"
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

// What the solve at load adds to loading each of the hand-made levels, measured in the same run:
// the solve alone, and the whole load (reading, checking, the solve and the board's build).
void BM_LoadSolveShare(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    FlowScene scene;
    scene.game->LoadLevel();
    std::vector<double> solves(GameManager::MAX_LEVEL + 1, 0.0), builds(GameManager::MAX_LEVEL + 1, 0.0);
    for (auto _ : state) {
        for (int level = 1; level <= GameManager::MAX_LEVEL; ++level) {
            state.PauseTiming();
            UserConfig::Instance().SetCurLevel(level);
            const LevelReadResult read = GameManager::ReadLevel(level);
            if (!read.asset) {
                state.SkipWithError(read.error.c_str());
                return;
            }
            state.ResumeTiming();
            const Clock::time_point start = Clock::now();
            benchmark::DoNotOptimize(SolveLevel(read.asset->levelData, {GameManager::LOAD_SOLVE_STATES}));
            const Clock::time_point solved = Clock::now();
            scene.game->LoadLevel();
            const Clock::time_point loaded = Clock::now();
            state.PauseTiming();
            scene.engine.Frame();
            state.ResumeTiming();
            const double solve = std::chrono::duration<double>(solved - start).count();
            // The load holds one solve of its own; the rest is reading and building.
            const double build = std::chrono::duration<double>(loaded - solved).count() - solve;
            solves[static_cast<std::size_t>(level)] += solve;
            builds[static_cast<std::size_t>(level)] += build;
        }
    }
    double solveTotal = 0, buildTotal = 0, worstShare = 0, worstSolve = 0;
    int worstLevel = 0;
    for (int level = 1; level <= GameManager::MAX_LEVEL; ++level) {
        const double solve = solves[static_cast<std::size_t>(level)], build = builds[static_cast<std::size_t>(level)];
        solveTotal += solve;
        buildTotal += build;
        worstSolve = std::max(worstSolve, solve);
        if (build > 0 && solve / build > worstShare) {
            worstShare = solve / build;
            worstLevel = level;
        }
    }
    const double loads = static_cast<double>(state.iterations()) * GameManager::MAX_LEVEL;
    state.counters["solve_us"] = 1e6 * solveTotal / loads;
    state.counters["build_us"] = 1e6 * buildTotal / loads;
    state.counters["solve_per_build"] = solveTotal / buildTotal;
    state.counters["worst_solve_per_build"] = worstShare;
    state.counters["worst_level"] = worstLevel;
    state.counters["slowest_solve_us"] = 1e6 * worstSolve / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LoadSolveShare)->Unit(benchmark::kMillisecond);

} // namespace
