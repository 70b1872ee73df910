/*
 * These benchmarks time building a board into a Grid and giving it back to the object pool. Scene
 * sets up a minimal engine with one validated level, then builds and recycles that level once, so
 * the loops measure reuse and not first creation. Each loop repeats the same cycle: Build,
 * RecycleAllElement, then one engine frame before the next Build. The benchmarks differ in which
 * part of the cycle runs with the timer on, and the rest sits between PauseTiming and
 * ResumeTiming.
 */
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "board/BoardComponents.h"
#include "board/Grid.h"
#include "board/HexGeometry.h"
#include "board/LevelData.h"
#include "board/LevelLoader.h"
#include "board/LevelValidation.h"
#include "engine/Engine.h"
#include "engine/ObjectPool.h"
#include "engine/Physics2D.h"
#include "engine/ResourcePaths.h"
#include "engine/Resources.h"
#include "engine/TweenManager.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "util/UtilComponents.h"

using namespace capy;

namespace {

// The largest shipped level: 13 x 14 with 26 capybaras, keys and locks, stones and locked cells.
constexpr const char* LARGEST_LEVEL = "Levels/40";

// Read and parse errors are dropped here and replaced by a default LevelData, so a caller learns
// only what ValidateForBoard makes of that.
LevelData LargestLevel() {
    const std::optional<std::string> text = ResourcePaths::ReadText(LARGEST_LEVEL, ".json");
    if (!text) return {};
    LevelAssetResult asset = ParseLevelAsset(*text, std::string(LARGEST_LEVEL) + ".json");
    return asset.Ok() ? asset.asset->levelData : LevelData{};
}

// The largest board a record may hold, 30 x 30, with 131 pups in columns facing up.
LevelData FullBoard() {
    LevelData level{30, 30, false, {}, {}, {}};
    const BoardShape shape{level.width, level.height, level.isCenterHighest};
    for (int k = 0; k < 131; ++k) {
        // Fifteen pups fill a column on even rows, leaving the odd row above each start for its
        // end cell. For k = 130 the start is column 130 / 15 = 8, row 2 * 10 = 20; the highest
        // start row is 28, so its end still fits below 30.
        const CellData start{k / 15, 2 * (k % 15)};
        level.characterDatas.emplace_back("Character2", start, LatticeStep(shape, start, *DirectionOfAngle(90), 1),
                                          false, false, false, 0, 0);
    }
    return level;
}

struct Scene {
    Engine engine;
    Grid* grid = nullptr;
    ValidLevelResult level;

    explicit Scene(const LevelData& data = LargestLevel()) : level(ValidateForBoard(data, "benchmark level")) {
        RegisterUtilComponents(engine.Service<Resources>().registry());
        RegisterBoardComponents(engine.Service<Resources>().registry());
        engine.Service<Physics2D>();
        engine.Service<TweenManager>();
        GameObject* controller = engine.CreateGameObject("LevelController");
        controller->AddComponent<LevelController>();
        grid = engine.CreateGameObject("Grid", &controller->transform())->AddComponent<Grid>();
        // The controller needs its board before the first frame runs, because that frame makes the
        // Start calls.
        LevelController::Instance()->grid = grid;
        engine.CreateGameObject("GameManager")->AddComponent<GameManager>();
        engine.Frame();
        // The first board creates every piece; later ones come from the pool.
        Build();
        grid->RecycleAllElement();
    }
    // The Ok() test comes first because level.level may be dereferenced only for a level that
    // passed validation.
    bool Build() { return level.Ok() && grid->InitMap(*level.level); }
    // Reports the stage that refused: validation if the level never passed, otherwise the grid's
    // own build error.
    std::string Error() const { return level.Ok() ? grid->buildError : level.Error(); }
};

void BM_InitMap(benchmark::State& state) {
    Scene scene;
    if (!scene.level.Ok()) state.SkipWithError(scene.Error().c_str());
    for (auto _ : state) {
        if (!scene.Build()) state.SkipWithError(scene.Error().c_str());
        state.PauseTiming();
        // Counted while the board still stands, before its pieces go back to the pool.
        state.counters["pieces"] = static_cast<double>(scene.grid->transform().childCount());
        scene.grid->RecycleAllElement();
        scene.engine.Frame(); // as between two levels: the cancelled first markings are dropped
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InitMap)->Unit(benchmark::kMicrosecond);

// Unlike BM_InitMap, the recycling is timed too; only the frame between two boards is left out.
void BM_InitMapAndRecycle(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        if (!scene.Build()) state.SkipWithError(scene.Error().c_str());
        scene.grid->RecycleAllElement();
        state.PauseTiming();
        scene.engine.Frame();
        state.ResumeTiming();
    }
    // A total for the whole scene, warm-up build included. While the pool serves later builds it
    // stays the same however many iterations run, so a count that grows with them means pieces are
    // not being reused.
    state.counters["created"] = static_cast<double>(scene.engine.Service<ObjectPool>().createdCount());
}
BENCHMARK(BM_InitMapAndRecycle)->Unit(benchmark::kMicrosecond);

// Giving the largest board back: linear in its pieces.
void BM_RecycleFullBoard(benchmark::State& state) {
    Scene scene(FullBoard());
    for (auto _ : state) {
        state.PauseTiming();
        if (!scene.Build()) state.SkipWithError(scene.Error().c_str());
        state.ResumeTiming();
        scene.grid->RecycleAllElement();
        state.PauseTiming();
        scene.engine.Frame();
        state.ResumeTiming();
    }
    // The board is already recycled here, so the figure is the number of objects the pool has
    // created, not a count of the grid's children.
    state.counters["pieces"] = static_cast<double>(scene.engine.Service<ObjectPool>().createdCount());
}
BENCHMARK(BM_RecycleFullBoard)->Unit(benchmark::kMicrosecond);

// A board ready to play: built, then the frames up to the one in which every capybara marks
// its cells.
void BM_InitMapAndFirstMarking(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.Build();
        // The count is tied to the delay of the first marking: if that delay outgrew seven frames,
        // the marking would drop out of the measurement unnoticed.
        for (int f = 0; f < 7; ++f) scene.engine.Frame();
        state.PauseTiming();
        scene.grid->RecycleAllElement();
        scene.engine.Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InitMapAndFirstMarking)->Unit(benchmark::kMicrosecond);

} // namespace
