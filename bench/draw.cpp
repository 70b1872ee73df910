// Software drawing of a busy frame: ~400 sprites (plain, SVG, nine-slice, rotated) and 50
// labels at 1080 × 1920, as a screenshot draws it. Reports milliseconds per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/DrawList.h"
#include "engine/ResourcePaths.h"
#include "engine/SpriteCatalog.h"
#include "engine/backend/headless/SoftwareRenderer.h"

using namespace capy;

namespace {

// Every `turnedEvery`-th sprite is turned (capybaras lie at angles; cells and pictures stand upright).
DrawList BusyFrame(int turnedEvery) {
    const std::filesystem::path data =
        std::filesystem::path(__FILE__).parent_path().parent_path() / "tests/render/data";
    ResourcePaths::SetRoots({data});
    SpriteCatalog::ClearCache();
    const char* sprites[] = {"Sprites/Red", "Sprites/Quadrants", "", "Sprites/White"};
    DrawList list;
    for (int i = 0; i < 400; ++i) {
        DrawCommand c;
        c.sprite = sprites[i % 4];
        c.order = i % 7;
        c.color = {1, 1 - (i % 5) * 0.1f, 1, 1};
        const Vec2 centre{static_cast<float>(60 + (i * 97) % 960), static_cast<float>(80 + (i * 131) % 1760)};
        const float half = 40 + (i % 3) * 20, angle = i % turnedEvery == 0 ? static_cast<float>(30 + i * 60 % 360) : 0;
        const Vec2 ax = Mathf::Direction(angle) * half, ay = Mathf::Direction(angle + 90) * half;
        c.corners = {centre - ax - ay, centre + ax - ay, centre + ax + ay, centre - ax + ay};
        list.Add(c);
    }
    for (int i = 0; i < 4; ++i) {
        DrawCommand panel;
        panel.layer = 1;
        panel.sprite = "Sprites/Frame";
        panel.border = {20, 20, 20, 20};
        panel.borderScale = 2;
        const float y = 300.0f + i * 400;
        panel.corners = {Vec2{90, y}, {990, y}, {990, y + 300}, {90, y + 300}};
        list.Add(panel);
    }
    for (int i = 0; i < 50; ++i) {
        DrawCommand t;
        t.kind = DrawCommand::Kind::Text;
        t.layer = 1;
        t.text = i % 2 ? "LEVEL " + std::to_string(i) : "04:" + std::to_string(10 + i);
        t.fontSize = 40 + (i % 4) * 10;
        t.bestFit = i % 3 == 0;
        t.box = {static_cast<float>((i % 5) * 200), static_cast<float>((i / 5) * 190), 200, 80};
        if (i % 4 == 0) {
            t.outlineColor = Color::Black();
            t.outlineWidth = 3;
        }
        list.Add(t);
    }
    list.Sort();
    return list;
}

void BM_SoftwareFrame(benchmark::State& state) {
    const DrawList frame = BusyFrame(static_cast<int>(state.range(0)));
    backend::SoftwareRenderer renderer(1080, 1920);
    renderer.Render(frame, {0.3f, 0.6f, 0.8f, 1}); // warm the texture caches, as a running game has them
    for (auto _ : state) {
        renderer.Render(frame, {0.3f, 0.6f, 0.8f, 1});
        benchmark::DoNotOptimize(renderer.PixelAt(540, 960));
    }
}
// Argument: one sprite in N is turned (1: all of them).
BENCHMARK(BM_SoftwareFrame)->Arg(1)->Arg(4)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_SoftwareFrameCold(benchmark::State& state) {
    const DrawList frame = BusyFrame(4);
    for (auto _ : state) {
        backend::SoftwareRenderer renderer(1080, 1920); // every sprite and label rasterised anew
        renderer.Render(frame, {0.3f, 0.6f, 0.8f, 1});
    }
}
BENCHMARK(BM_SoftwareFrameCold)->Unit(benchmark::kMillisecond);

} // namespace
