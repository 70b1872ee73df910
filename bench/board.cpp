#include <benchmark/benchmark.h>

#include <string>

#include "board/BoardComponents.h"
#include "board/Grid.h"
#include "board/LevelData.h"
#include "board/LevelValidation.h"
#include "engine/Engine.h"
#include "engine/ObjectPool.h"
#include "engine/Physics2D.h"
#include "engine/Resources.h"
#include "engine/TweenManager.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"

using namespace capy;

namespace {

// The largest board the game is tuned for: 14 x 14 with 20 capybaras of every size standing in
// the columns, a stone on top of every other column and a few locked cells.
LevelData LargestLevel() {
    LevelData data;
    data.width = 14;
    data.height = 14;
    data.isCenterHighest = true;
    for (int i = 0; i < 20; ++i) {
        const int size = 2 + i % 4;
        const int column = i % 14;
        const int bottom = i < 14 ? 0 : 7;
        data.characterDatas.emplace_back("Character" + std::to_string(size), CellData(column, bottom),
                                         CellData(column, bottom + size - 1), i % 5 == 4, false, false, 0, 0);
    }
    data.characterDatas[1].hasKey = true;
    data.characterDatas[1].characterLinked = 2;
    data.characterDatas[2].hasLocked = true;
    data.characterDatas[2].characterLinked = 1;
    for (int column = 0; column < 14; column += 2) data.stoneDatas.emplace_back(CellData(column, 13));
    for (int column = 1; column < 14; column += 4) data.lockedCells.emplace_back(column, 5);
    return data;
}

struct Scene {
    Engine engine;
    Grid* grid = nullptr;
    ValidLevelResult level = ValidateForBoard(LargestLevel(), "largest level");

    Scene() {
        RegisterBoardComponents(engine.Service<Resources>().registry());
        engine.Service<Physics2D>();
        engine.Service<TweenManager>();
        GameObject* controller = engine.CreateGameObject("LevelController");
        controller->AddComponent<LevelController>();
        grid = engine.CreateGameObject("Grid", &controller->transform())->AddComponent<Grid>();
        LevelController::Instance()->grid = grid;
        engine.CreateGameObject("GameManager")->AddComponent<GameManager>();
        engine.Frame();
        // The first board creates every piece; later ones come from the pool.
        Build();
        grid->RecycleAllElement();
    }
    bool Build() { return level.Ok() && grid->InitMap(*level.level); }
    std::string Error() const { return level.Ok() ? grid->buildError : level.Error(); }
};

void BM_InitMap(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        if (!scene.Build()) state.SkipWithError(scene.Error().c_str());
        state.PauseTiming();
        state.counters["pieces"] = static_cast<double>(scene.grid->transform().childCount());
        scene.grid->RecycleAllElement();
        scene.engine.Frame();  // as between two levels: the cancelled first markings are dropped
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InitMap)->Unit(benchmark::kMicrosecond);

void BM_InitMapAndRecycle(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        if (!scene.Build()) state.SkipWithError(scene.Error().c_str());
        scene.grid->RecycleAllElement();
        state.PauseTiming();
        scene.engine.Frame();
        state.ResumeTiming();
    }
    state.counters["created"] = static_cast<double>(scene.engine.Service<ObjectPool>().createdCount());
}
BENCHMARK(BM_InitMapAndRecycle)->Unit(benchmark::kMicrosecond);

// A board ready to play: built, then the frames up to the one in which every capybara marks
// its cells.
void BM_InitMapAndFirstMarking(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.Build();
        for (int f = 0; f < 7; ++f) scene.engine.Frame();
        state.PauseTiming();
        scene.grid->RecycleAllElement();
        scene.engine.Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InitMapAndFirstMarking)->Unit(benchmark::kMicrosecond);

} // namespace
