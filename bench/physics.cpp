#include <benchmark/benchmark.h>

#include "engine/BoxCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/Engine.h"
#include "engine/Physics2D.h"

using namespace capy;

namespace {

constexpr float PITCH = 0.92f;
constexpr float COLUMN = 0.7967434f;
constexpr int CELL = 8, CHARACTER = 9, STONE = 10;

Vec2 CellPos(int x, int y) { return {x * COLUMN, y * PITCH + (x % 2 ? PITCH / 2 : 0)}; }

// 300 colliders laid out like a large board: 15 x 14 cells, 60 capybaras of size 2 and 30 stones,
// all children of a board object at the origin, as in the game.
struct Board {
    Engine engine;
    Physics2D& physics = engine.Service<Physics2D>();
    GameObject* root = engine.CreateGameObject("Board");

    Board() {
        for (int x = 0; x < 15; ++x)
            for (int y = 0; y < 14; ++y) Add(CellPos(x, y), 0, CELL)->AddComponent<CircleCollider2D>()->radius = 0.4f;
        const float facings[] = {90, 30, -30, -90, -150, 150};
        for (int i = 0; i < 60; ++i) {
            auto* body =
                Add(CellPos(i % 15, (i / 15) * 3 + 1), facings[i % 6], CHARACTER)->AddComponent<BoxCollider2D>();
            body->size = {PITCH + 0.6f, 0.6f};
            body->offset = {PITCH / 2, 0};
        }
        for (int i = 0; i < 30; ++i)
            Add(CellPos((i * 7) % 15, 13 - (i % 3)), 0, STONE)->AddComponent<CircleCollider2D>()->radius = 0.4f;
    }
    GameObject* Add(Vec2 at, float facing, int layer) {
        GameObject* go = engine.CreateGameObject("piece", &root->transform());
        go->transform().SetLocalPosition(at);
        go->transform().SetLocalEulerZ(facing);
        go->layer = layer;
        return go;
    }
};

// The look-ahead test of a tap: radius 0.28 over an unlimited distance along a lattice line.
void BM_CircleCastAllUnlimited(benchmark::State& state) {
    Board board;
    const int mask = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto hits = board.physics.CircleCastAll(CellPos(1, 1), 0.28f, Mathf::Direction(30), Physics2D::UNLIMITED, mask);
        benchmark::DoNotOptimize(hits.data());
    }
    state.SetLabel(std::to_string(board.physics.colliders().size()) + " colliders");
}
BENCHMARK(BM_CircleCastAllUnlimited)->Arg(1 << CHARACTER)->Arg(Physics2D::ALL_LAYERS);

// The turn step's stone test: a turned 0.35 square over two cells.
void BM_BoxCast(benchmark::State& state) {
    Board board;
    for (auto _ : state) {
        auto hit = board.physics.BoxCast(CellPos(7, 12), {0.35f, 0.35f}, 90, {0, 1}, 2 * PITCH, 1 << STONE);
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_BoxCast);

// Picking under the finger.
void BM_OverlapCircle(benchmark::State& state) {
    Board board;
    for (auto _ : state) benchmark::DoNotOptimize(board.physics.OverlapCircle(CellPos(14, 13), 0.1f, 1 << CHARACTER));
}
BENCHMARK(BM_OverlapCircle);

} // namespace
