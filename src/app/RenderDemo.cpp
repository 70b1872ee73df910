// A demo scene for looking at the renderer: a hex board of tinted cells, a turned piece made
// of parts, a nine-slice panel, looping confetti and interface text.
//   capy-render-demo                  open a window (close it to quit)
//   capy-render-demo --frames N       quit by itself after N frames
//   capy-render-demo --window WxH     window size in points (wider than 9:16 shows bars)
//   capy-render-demo --screenshot F   draw the scene headless into the PNG file F
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/RenderService.h"
#include "engine/ResourcePaths.h"
#include "engine/SpriteRenderer.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/backend/sdl/SdlPlatform.h"

using namespace capy;

namespace {

// Turns its object at a steady rate in degrees per second. Scaling by the frame's duration keeps
// the rate independent of the frame rate; at 45 a full turn takes 8 seconds.
struct Spin : Component {
    float speed = 45;
    void Update() override {
        transform().SetLocalEulerZ(transform().localEulerZ() + speed * Engine::Current().time().deltaTime());
    }
};

// Counts updates down and calls quit once, on the update that reaches zero: with 3, that is the
// third. A start of 0 goes straight to -1 and does not fire, so set frames to at least 1.
struct QuitAfter : Component {
    int frames = 0;
    std::function<void()> quit;
    void Update() override {
        if (--frames == 0 && quit) quit();
    }
};

// Makes an object holding one sprite. The position is local, so it is relative to the parent when
// one is given; the renderer is returned for the caller to adjust further.
SpriteRenderer* Sprite(Engine& engine, const char* name, const char* sprite, Vec3 at, Transform* parent = nullptr) {
    auto* r = engine.CreateGameObject(name, parent)->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->transform().SetLocalPosition(at);
    return r;
}

// Shared by the window and the screenshot runs, and called once their platform exists. The draw
// source added at the end keeps a reference to the engine, which must therefore outlive it.
void BuildScene(Engine& engine) {
    GameObject* cam = engine.CreateGameObject("Main Camera");
    cam->transform().SetLocalPosition({0, -0.35f, -10});
    Camera* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 6.25f;
    camera->backgroundColor = Color::FromHex("#8FD3C8");

    // Columns 0.7967 apart, odd columns half a pitch up, as the board lays them out.
    GameObject* board = engine.CreateGameObject("Board");
    for (int x = -3; x <= 3; ++x)
        for (int y = -3; y <= 3; ++y) {
            // x & 1 is also 1 for negative odd columns, where x % 2 would give -1. Column -3, row
            // 0 lands at about (-2.39, 0.46).
            const float px = x * 0.7967434f, py = y * 0.92f + (x & 1 ? 0.46f : 0);
            SpriteRenderer* cell = Sprite(engine, "Cell", "Sprites/White", {px, py, 0}, &board->transform());
            cell->transform().SetLocalScale({0.8f, 0.8f, 1});
            cell->transform().SetLocalEulerZ(45);
            // For negative odd sums the remainder is -1, which still counts as true, so the two
            // tints alternate unbroken across zero.
            cell->color = (x + y) % 2 ? Color::FromHex("#F4E3C1") : Color::FromHex("#E9CFA0");
        }

    // A piece in three parts whose drawing order comes from their MeshRenderers.
    GameObject* piece = engine.CreateGameObject("Piece");
    // This is where the loop above put the cell at column 1, row 0: 0.797 across and 0.46 up.
    piece->transform().SetLocalPosition({0.8f, 0.46f, 0});
    piece->transform().SetLocalEulerZ(30);
    const struct {
        const char* name;
        int order;
        float x;
    } parts[] = {{"Body", 0, 0}, {"Head", 1, 1.1f}, {"Tail", 1, -1.1f}};
    for (const auto& p : parts) {
        GameObject* part = engine.CreateGameObject(p.name, &piece->transform());
        part->AddComponent<MeshRenderer>()->sortingOrder = p.order;
        // The part object stays at the piece's origin and its sprite child carries the offset: the
        // head's sits at 1.1 - 0.6 = 0.5. As all of them hang under the piece, its 30 degree turn
        // carries them together.
        SpriteRenderer* r = Sprite(engine, p.name, "Sprites/Quadrants", {p.x - 0.6f, -0.3f, 0}, &part->transform());
        r->transform().SetLocalScale({0.6f, 0.6f, 1});
    }
    Sprite(engine, "Spinner", "Sprites/Red", {-2.2f, 4.2f, 0})->gameObject().AddComponent<Spin>();

    SpriteRenderer* panel = Sprite(engine, "Panel", "Sprites/Frame", {0, -5.2f, 0});
    panel->drawMode = eSpriteDrawMode::Sliced;
    panel->size = {5.5f, 1.2f};
    panel->sortingOrder = 10;

    GameObject* vfx = engine.CreateGameObject("VFX_Confetti");
    vfx->transform().SetLocalPosition({0, 6, 0});
    // Inactive while the fields below are filled in, so that the particle system first becomes
    // active with its complete settings.
    vfx->SetActive(false);
    auto* confetti = vfx->AddComponent<ParticleSystem>();
    confetti->startColors = {Color::FromHex("#FF5E5B"), Color::FromHex("#FFD23F"), Color::FromHex("#3BCEAC"),
                             Color::FromHex("#5B8CFF")};
    confetti->shape = eParticleShape::Cone;
    confetti->radius = 3;
    confetti->coneAngle = 30;
    // Both speeds are negative, so the minimum is the one with the larger magnitude.
    confetti->startSpeedMin = -2;
    confetti->startSpeedMax = -0.5f;
    confetti->startSizeMin = 0.12f;
    confetti->startSizeMax = 0.25f;
    confetti->rotationSpeedMin = -240;
    confetti->rotationSpeedMax = 240;
    confetti->gravity = 1.5f;
    confetti->startLifetime = 3;
    confetti->rateOverTime = 40;
    confetti->burstCount = 30;
    confetti->looping = true;
    confetti->sortingOrder = 20;
    vfx->SetActive(true);

    // The callback works out its layout from the current screen on each call, so the text follows
    // a change of window size.
    engine.Service<RenderService>().AddDrawSource([&engine](DrawList& list) {
        const Screen& s = engine.screen();
        // Text measures are written for a screen 1920 high and scaled by k: at 960 high k is 0.5,
        // and the title's 96 becomes 48.
        const float w = static_cast<float>(s.width), h = static_cast<float>(s.height), k = h / 1920;
        DrawCommand title;
        title.kind = DrawCommand::Kind::Text;
        title.layer = 1;
        title.text = "LEVEL 12";
        title.fontSize = 96 * k;
        title.outlineColor = Color::FromHex("#2B2B2B");
        title.outlineWidth = 6 * k;
        title.box = {0, h - 260 * k, w, 160 * k};
        list.Add(title);
        DrawCommand timer = title;
        // Counts down from five minutes: at 61.5 seconds the time is cut to 61, leaving 239, shown
        // as 03:59. Past 300 seconds the value is negative, and the clamp below holds the text at
        // 00:00.
        const int left = 300 - static_cast<int>(engine.time().time());
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d", std::max(0, left) / 60, std::max(0, left) % 60);
        timer.text = text;
        timer.fontSize = 64 * k;
        timer.outlineWidth = 0;
        timer.box.y -= 110 * k;
        list.Add(timer);
        // Copied from the timer, so the outline width of 0 and the layer carry over; a change to
        // the timer above reaches this text too unless it is overridden here.
        DrawCommand note = timer;
        note.text = "Tap a capybara to send it running; drag to turn it.";
        note.fontSize = 48 * k;
        note.bestFit = true;
        note.bold = false;
        note.color = Color::FromHex("#2B2B2B");
        // Margins of 120 on both sides: at 1080 by 1920 the box is 840 wide.
        note.box = {120 * k, 120 * k, w - 240 * k, 150 * k};
        list.Add(note);
    });
}

} // namespace

int main(int argc, char** argv) {
    ResourcePaths::SetRoots({CAPY_DEMO_DATA_DIR});
    int frames = 0;
    std::string screenshot;
    backend::WindowOptions window;
    window.title = "Capy renderer demo";
    for (int i = 1; i < argc; ++i) {
        // A flag given last, without its value, fails its test here and drops through to the usage
        // text.
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--screenshot") && i + 1 < argc) screenshot = argv[++i];
        else if (!std::strcmp(argv[i], "--window") && i + 1 < argc &&
                 std::sscanf(argv[i + 1], "%dx%d", &window.width, &window.height) == 2)
            ++i;
        else {
            std::fprintf(stderr, "usage: %s [--frames N] [--window WxH] [--screenshot FILE]\n", argv[0]);
            return 2;
        }
    }
    Engine engine;
    // A screenshot run returns from this block, so --frames and --window have no effect on it.
    if (!screenshot.empty()) {
        auto platform = backend::CreateHeadlessPlatform(engine, 1080, 1920);
        BuildScene(engine);
        // Let the scene run before the picture is taken, so that the confetti is in flight rather
        // than just starting.
        for (int i = 0; i < 90; ++i) engine.Frame();
        const backend::BackendStatus shot = platform->Screenshot(screenshot);
        if (!shot) std::fprintf(stderr, "capy-render-demo: %s\n", shot.error.c_str());
        return shot ? 0 : 1;
    }
    backend::SdlPlatformResult made = backend::CreateSdlPlatform(engine, window);
    if (!made.platform) {
        std::fprintf(stderr, "capy-render-demo: %s\n", made.error.c_str());
        return 1;
    }
    BuildScene(engine);
    // Without --frames the count stays 0 and the window runs until it is closed.
    if (frames > 0) {
        auto* quit = engine.CreateGameObject("Quit")->AddComponent<QuitAfter>();
        quit->frames = frames;
        // Captures the platform's holder by reference, which is sound because it stays in scope
        // until Run has returned.
        quit->quit = [&made] { made.platform->RequestQuit(); };
    }
    made.platform->Run();
    return 0;
}
