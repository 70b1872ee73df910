#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "DrawCommands.h"
#include "engine/ResourcePaths.h"
#include "engine/SpriteCatalog.h"
#include "engine/backend/headless/SoftwareRenderer.h"
#include "engine/backend/sdl/SdlFonts.h"
#include "engine/backend/sdl/SdlRenderer.h"

using namespace capy;
using namespace capy::backend;

namespace {

constexpr Color BACKGROUND{0.2f, 0.2f, 0.2f, 1};

using test::Quad;

DrawCommand Line(const std::string& text, Rect r) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.text = text;
    c.fontSize = 20;
    c.corners = {Vec2{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    return c;
}

// A renderer that presents, as the window's does, over a surface in memory.
class WindowFramesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResourcePaths::SetRoots({CAPY_TEST_DATA_DIR});
        SpriteCatalog::ClearCache();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_TRUE(sdl);
        renderer = std::make_unique<SdlRenderer>(sdl, fonts, true, false);
        renderer->SkipUnchangedFrames(true);
    }
    void TearDown() override {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }
    static DrawList Board(Color tint = Color::White(), const std::string& clock = "04:59") {
        DrawList list;
        for (int i = 0; i < 6; ++i)
            list.Add(Quad(i % 2 ? "Sprites/Quadrants" : "Sprites/Red", {i * 30.0f, 10, 20, 20}));
        list.Add(Quad("Sprites/White", {20, 60, 20, 20}, tint));
        list.Add(Line(clock, {100, 60, 90, 30}));
        return list;
    }

    SdlFonts fonts;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
};

} // namespace

// A frame that would show what the window shows already is neither drawn nor presented; any
// change of what is drawn, of the clear colour or of the frame's place is drawn at once.
TEST_F(WindowFramesTest, UnchangedFramesAreLeftOutAndAnyChangeIsDrawnAtOnce) {
    struct Case {
        const char* name;
        std::function<void(SdlRenderer&)> change; // applied before the frame
        DrawList frame;
        Color clear;
        bool drawn;
    };
    const Case cases[] = {
        {"the first frame", {}, Board(), BACKGROUND, true},
        {"the same again", {}, Board(), BACKGROUND, false},
        {"and again", {}, Board(), BACKGROUND, false},
        {"one tint", {}, Board({0, 0, 1, 1}), BACKGROUND, true},
        {"the same tint", {}, Board({0, 0, 1, 1}), BACKGROUND, false},
        {"the countdown's second", {}, Board({0, 0, 1, 1}, "04:58"), BACKGROUND, true},
        {"the clear colour", {}, Board({0, 0, 1, 1}, "04:58"), Color::Black(), true},
        {"the window uncovered", [](SdlRenderer& r) { r.RedrawNext(); }, Board({0, 0, 1, 1}, "04:58"), Color::Black(),
         true},
        {"the frame moved in the window",
         [](SdlRenderer& r) {
             r.SetViewport({0, 10, 200, 90}, 200, 100);
         },
         Board({0, 0, 1, 1}, "04:58"), Color::Black(), true},
        {"still there", {}, Board({0, 0, 1, 1}, "04:58"), Color::Black(), false},
        {"the caches dropped", [](SdlRenderer& r) { r.ClearCaches(); }, Board({0, 0, 1, 1}, "04:58"), Color::Black(),
         true},
        {"skipping off", [](SdlRenderer& r) { r.SkipUnchangedFrames(false); }, Board({0, 0, 1, 1}, "04:58"),
         Color::Black(), true},
        {"every frame drawn then", {}, Board({0, 0, 1, 1}, "04:58"), Color::Black(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.change) c.change(*renderer);
        const std::int64_t drawn = renderer->framesDrawn(), skipped = renderer->framesSkipped();
        renderer->Render(c.frame, c.clear);
        EXPECT_EQ(renderer->framesDrawn() - drawn, c.drawn ? 1 : 0);
        EXPECT_EQ(renderer->framesSkipped() - skipped, c.drawn ? 0 : 1);
    }
}

// The pictures the kept still picture is drawn from stay while it stands for them, however long
// it stands (a tap that redraws it must not rasterise the backdrop again), and go as unused once
// no kept picture needs them.
TEST(KeptPictureTest, ItsPicturesStayWhileItStandsAndGoAfter) {
    ResourcePaths::SetRoots({CAPY_TEST_DATA_DIR});
    SpriteCatalog::ClearCache();
    SoftwareRenderer renderer(200, 100, true);
    const auto frame = [](bool backdrop, float moverX) {
        DrawList list;
        if (backdrop) {
            list.Add(Quad("Sprites/Quadrants", {0, 0, 200, 100}));
            for (int i = 0; i < 5; ++i) list.Add(Quad("Sprites/Red", {i * 30.0f, 10, 20, 20}));
        }
        list.Add(Quad("Sprites/White", {moverX, 60, 20, 20}, {0, 0, 1, 1}));
        return list;
    };
    for (int i = 0; i < 200; ++i) renderer.Render(frame(true, static_cast<float>(i % 150)), BACKGROUND);
    EXPECT_GE(renderer.CachedPixels(), 200 * 100);
    for (int i = 0; i < 150; ++i) renderer.Render(frame(false, static_cast<float>(i % 150)), BACKGROUND);
    EXPECT_LT(renderer.CachedPixels(), 200 * 100 / 4);
}

// Text growing in with its popup is rasterised once, at the size it settles at, and drawn
// scaled down until then; without the factor it would be rasterised at every size it passes.
TEST(SettlingTextTest, GrowingTextIsRasterisedOnceAtItsSettledSize) {
    SoftwareRenderer renderer(200, 100, true);
    const auto grow = [&](bool settle) {
        std::vector<std::int64_t> cached;
        for (int frame = 1; frame <= 15; ++frame) {
            const float scale = static_cast<float>(frame) / 15;
            DrawCommand c = Line("Settings", {100 - 90 * scale, 50 - 20 * scale, 180 * scale, 40 * scale});
            c.fontSize = 30 * scale;
            if (settle) c.settle = 1 / scale;
            DrawList list;
            list.Add(c);
            renderer.Render(list, BACKGROUND);
            cached.push_back(renderer.CachedPixels());
        }
        return cached;
    };
    if (grow(true).front() == 0) GTEST_SKIP() << "no DejaVu Sans";
    renderer.Resize(201, 100); // a fresh cache
    const std::vector<std::int64_t> settled = grow(true);
    EXPECT_EQ(settled.front(), settled.back());
    renderer.Resize(200, 100);
    const std::vector<std::int64_t> unsettled = grow(false);
    EXPECT_GT(unsettled.back(), unsettled.front());
}
