/*
 * Measures the tween step on its own by advancing the clock and calling the manager directly,
 * which leaves the rest of the engine's frame out of the timed loop.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/TweenManager.h"
#include "engine/TweenTransform.h"

using namespace capy;

namespace {

// One tween step with 10,000 tweens running: half on float fields, half moving transforms.
void BM_TenThousandTweensOneFrame(benchmark::State& state) {
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    // Sized once and never resized, because the tween lambdas below hold references to its
    // elements.
    std::vector<float> values(static_cast<std::size_t>(count / 2));
    std::vector<GameObject*> objects;
    // Takes the remainder of an odd count: 7 would give 3 floats and 4 objects.
    for (int i = 0; i < count - count / 2; ++i) objects.push_back(engine.CreateGameObject("t"));
    TweenManager& tweens = Tweens();
    for (float& v : values)
        tweens
            .To(
                nullptr, [&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f)
            .SetLoops(-1, LoopType::Yoyo);
    // Endless loops keep the number of running tweens constant however many iterations are timed.
    for (GameObject* go : objects)
        DOLocalMove(go->transform(), {1, 2, 0}, 1.0f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
    engine.Frame();
    for (auto _ : state) {
        engine.time().Advance(Time::FIXED_STEP);
        tweens.LateFrame();
    }
    state.SetItemsProcessed(state.iterations() * count);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_TenThousandTweensOneFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
