#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Input.h"
#include "engine/backend/sdl/EventTranslation.h"
#include "engine/backend/sdl/SdlRenderer.h"

using namespace capy;
using namespace capy::backend;

namespace {

// Touches go through a real window and renderer: SDL rewrites a finger's position for the
// renderer's viewport as the event is queued, so the mapping is only right with the renderer
// that drew the frame before it.
class NoFonts final : public FontRasteriser {
public:
    bool available() const override { return false; }
    FontMetrics Metrics() override { return {}; }
    SDL_Surface* RenderLine(const std::string&, int, bool, int) override { return nullptr; }
    Vec2 MeasureText(const std::string&, float, bool, float) override { return {}; }
};

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ~Window() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
};

SDL_Event Finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 3;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class LetterboxedTouchTest : public ::testing::Test {
protected:
    // SDL's dummy driver draws windows into memory and loads no display library.
    static void SetUpTestSuite() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_InitSubSystem(SDL_INIT_VIDEO);
    }
    static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

TEST_F(LetterboxedTouchTest, AFingerLandsWhereItTouchesAfterALetterboxedFrame) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "no SDL video driver: " << SDL_GetError();
    struct Case {
        int w, h;
        Vec2 frame; // the touched point, frame pixels from the bottom-left
    };
    // Each is drawn letterboxed except the tall phone; the points are near the frame's left
    // edge (where the HUD's settings button stands) and near its middle.
    const Case cases[] = {
        {844, 390, {39, 330}},  // landscape phone
        {844, 390, {110, 195}}, // the same, mid-frame
        {768, 1024, {70, 512}}, // tablet
        {375, 548, {30, 500}},  // small phone under its browser's bars
        {390, 844, {70, 780}},  // tall phone, no bars
    };
    NoFonts fonts;
    for (const Case& c : cases) {
        Window w;
        w.window = SDL_CreateWindow("touch", 0, 0, c.w, c.h, SDL_WINDOW_HIDDEN);
        ASSERT_NE(w.window, nullptr) << SDL_GetError();
        w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(w.renderer, nullptr) << SDL_GetError();
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(w.renderer, &ow, &oh);
        const Letterbox box = Letterbox::Fit(ow, oh, c.w, c.h);
        SdlRenderer renderer(w.renderer, fonts, false, false);
        renderer.SetViewport({box.x, box.y, box.width, box.height}, ow, oh);
        renderer.Render(DrawList{}, {0.5f, 0.8f, 0.6f, 1});

        const float nx = (box.x + c.frame.x) / ow, ny = (box.height - c.frame.y + box.y) / oh;
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
            SDL_Event e = Finger(type, nx, ny);
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        }
        std::vector<SDL_Event> queued;
        for (SDL_Event e; SDL_PollEvent(&e);)
            if (e.type == SDL_FINGERDOWN || e.type == SDL_FINGERUP) queued.push_back(e);
        ASSERT_EQ(queued.size(), 2u);
        PointerHolder holder;
        const std::vector<InputEvent> down = TranslateEvent(queued[0], box, holder);
        const std::vector<InputEvent> up = TranslateEvent(queued[1], box, holder);
        ASSERT_EQ(down.size(), 1u) << c.w << "x" << c.h;
        ASSERT_EQ(up.size(), 1u);
        EXPECT_NEAR(down[0].position.x, c.frame.x, 0.5f) << c.w << "x" << c.h;
        EXPECT_NEAR(down[0].position.y, c.frame.y, 0.5f) << c.w << "x" << c.h;

        // A finger on the bar beside the frame is no touch (SDL would clamp it to the edge).
        if (box.x > 0) {
            SDL_Event bar = Finger(SDL_FINGERDOWN, 0.5f * box.x / ow, ny);
            SDL_PushEvent(&bar);
            SDL_Event got{};
            ASSERT_EQ(SDL_PollEvent(&got), 1);
            PointerHolder none;
            EXPECT_TRUE(TranslateEvent(got, box, none).empty()) << "a finger on the bar of " << c.w << "x" << c.h;
        }
    }
}

} // namespace
