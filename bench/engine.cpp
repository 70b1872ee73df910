// One frame of a scene of 2,000 active objects, each with an Update.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"

using namespace capy;

namespace {

struct Spinner : Component {
    float angle = 0;
    void Update() override {
        angle += 1.5f;
        transform().SetLocalEulerZ(angle);
    }
};

void BM_FrameOf2000Objects(benchmark::State& state) {
    Engine engine;
    // A shallow tree like a board: 40 rows of 50 pieces.
    for (int row = 0; row < 40; ++row) {
        GameObject* parent = engine.CreateGameObject("Row");
        for (int i = 0; i < 50; ++i) {
            GameObject* go = engine.CreateGameObject("Piece", &parent->transform());
            go->AddComponent<Spinner>();
        }
    }
    engine.Frame(); // Start calls
    for (auto _ : state) engine.Frame();
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_FrameOf2000Objects)->Unit(benchmark::kMicrosecond);

} // namespace
