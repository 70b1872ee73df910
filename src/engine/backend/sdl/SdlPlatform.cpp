#include "engine/backend/sdl/SdlPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#ifndef __EMSCRIPTEN__
#include <future>
#endif

#include "engine/AudioService.h"
#include "engine/RenderService.h"
#include "engine/backend/headless/SilentAudio.h"
#include "engine/backend/sdl/FontRasteriser.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/SdlEvents.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SdlWindow.h"

namespace capy::backend {

namespace {
constexpr Uint32 SUBSYSTEMS = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
// The idle breathing moves a capybara by under half a pixel between these poses; posed every
// frame it would redraw the whole board at the display's rate.
constexpr float IDLE_POSES_PER_SECOND = 10;

struct OpenedAudio {
    std::unique_ptr<SdlAudio> audio;
    std::string error;
};
} // namespace

struct SdlPlatform::Impl {
    Engine& engine;
    WindowOptions options;
    std::unique_ptr<SdlWindow> window = std::make_unique<SdlWindow>();
    std::unique_ptr<FontRasteriser> fonts;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<SdlAudio> audio;
    SilentAudio silent; // when there is no audio device
    SdlEvents events;
    bool quit = false;
    bool awake = false;
    Uint64 last = 0;   // performance counter at the start of the last frame, 0 before the first
    SafeInsets insets; // a desktop window has no notch
#ifndef __EMSCRIPTEN__
    // Opening the audio device takes about a tenth of a second; it happens beside the window's
    // creation and the first frames, which play nothing.
    std::future<OpenedAudio> openingAudio;
#endif
    const Scene* firstScene = nullptr; // the scene of the first step
    bool stepped = false;

    Impl(Engine& e, const WindowOptions& o) : engine(e), options(o) {}

    ~Impl() {
#ifndef __EMSCRIPTEN__
        if (openingAudio.valid()) openingAudio.get();
#endif
        if (auto* render = engine.FindService<RenderService>()) {
            if (render->renderer() == renderer.get()) render->SetRenderer(nullptr);
            render->SetTextMeasurer(nullptr);
        }
        if (auto* sound = engine.FindService<AudioService>()) sound->SetBackend(nullptr);
        renderer.reset();
        fonts.reset();
        audio.reset();
        SDL_StopTextInput();
        window.reset();
        SDL_QuitSubSystem(SUBSYSTEMS);
    }

    void ApplyScreen() {
        const Letterbox& box = window->letterbox();
        Screen& screen = engine.screen();
        const int w = std::max(1, box.width), h = std::max(1, box.height);
        const Rect safe = box.width > 0 && box.height > 0 ? box.SafeArea(insets)
                                                          : Rect{0, 0, static_cast<float>(w), static_cast<float>(h)};
        screen.Resize(w, h, safe);
        screen.dpi = window->Dpi();
        renderer->SetViewport({box.x, box.y, box.width, box.height}, box.outputWidth, box.outputHeight);
    }

    /// Plays through the audio device once it is open; with `wait`, waits for it.
    void AttachAudio([[maybe_unused]] bool wait) {
#ifndef __EMSCRIPTEN__
        if (!openingAudio.valid()) return;
        if (!wait && openingAudio.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        OpenedAudio opened = openingAudio.get();
        audio = std::move(opened.audio);
        if (!audio) std::fprintf(stderr, "capy: playing without sound: %s\n", opened.error.c_str());
        engine.Service<AudioService>().SetBackend(audio ? static_cast<AudioBackend*>(audio.get()) : &silent);
#endif
    }

    void Focus(bool focused) {
        engine.Service<AudioService>().SetFocused(focused);
        if (options.onFocusChanged) options.onFocusChanged(focused);
    }
};

SdlPlatform::SdlPlatform(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlPlatform::~SdlPlatform() = default;

SdlPlatformResult CreateSdlPlatform(Engine& engine, const WindowOptions& options) {
    // The game maps mouse and touch itself; SDL's own translation would double them.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
#ifndef __EMSCRIPTEN__
    // Probing for a display that is not there makes the libraries print lines of their own.
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        return {
            nullptr,
            "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); capy-sim runs without one"};
    if (SDL_InitSubSystem(SUBSYSTEMS) != 0)
        return {nullptr,
                std::string("no display to open a window on (") + SDL_GetError() + "); capy-sim runs without one"};
    // Without a display SDL falls back to drivers that show nothing; unless asked for by name,
    // that is no display either.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if (!std::getenv("SDL_VIDEODRIVER") &&
        (name == "offscreen" || name == "dummy" || name == "evdev" || name.empty())) {
        SDL_QuitSubSystem(SUBSYSTEMS);
        return {nullptr, std::string("no display to open a window on (only the ") + name +
                             " video driver); capy-sim runs without one"};
    }
#else
    // The page is the display.
    if (SDL_InitSubSystem(SUBSYSTEMS) != 0) return {nullptr, std::string("cannot start SDL video: ") + SDL_GetError()};
#endif
    auto impl = std::make_unique<SdlPlatform::Impl>(engine, options);
#ifndef __EMSCRIPTEN__
    impl->openingAudio = std::async(std::launch::async, [] {
        OpenedAudio opened;
        opened.audio = SdlAudio::Open(opened.error);
        return opened;
    });
    // Finding the font files through fontconfig takes a few milliseconds; it happens beside the
    // renderer's creation, which takes a tenth of a second and needs no text.
    std::future<std::unique_ptr<FontRasteriser>> openingFonts = std::async(std::launch::async, CreateFonts);
#else
    // No threads in the page; its audio context opens at once anyway.
    std::string audioError;
    impl->audio = SdlAudio::Open(audioError);
    if (!impl->audio) std::fprintf(stderr, "capy: playing without sound: %s\n", audioError.c_str());
#endif
    if (BackendStatus s =
            impl->window->Open(options.title, options.width, options.height, options.vsync, options.letterbox);
        !s)
        return {nullptr, s.error};
#ifndef __EMSCRIPTEN__
    impl->fonts = openingFonts.get();
#else
    impl->fonts = CreateFonts();
#endif
    // A GPU pays per draw, so sprites go out in batches; SDL's software fallback copies
    // rectangles faster than it draws the triangles a batch is made of.
    SDL_RendererInfo info{};
    const bool gpu = SDL_GetRendererInfo(impl->window->renderer(), &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE);
    impl->renderer = std::make_unique<SdlRenderer>(impl->window->renderer(), *impl->fonts, true, gpu);
    impl->renderer->SkipUnchangedFrames(options.stillFramesFree);
    impl->ApplyScreen();
    engine.time().SetFixedStep(false);
    if (options.stillFramesFree) engine.time().idlePoseRate = IDLE_POSES_PER_SECOND;
    engine.Service<RenderService>().SetRenderer(impl->renderer.get());
    engine.Service<RenderService>().SetTextMeasurer(impl->fonts.get());
    engine.Service<AudioService>().SetBackend(impl->audio ? static_cast<AudioBackend*>(impl->audio.get())
                                                          : &impl->silent);
    SDL_StartTextInput();
    return {std::unique_ptr<SdlPlatform>(new SdlPlatform(std::move(impl))), {}};
}

void SdlPlatform::RequestQuit() { impl_->quit = true; }

void SdlPlatform::SetSafeInsets(const SafeInsets& insets) {
    if (insets == impl_->insets) return;
    impl_->insets = insets;
    impl_->ApplyScreen();
}

const Letterbox& SdlPlatform::letterbox() const { return impl_->window->letterbox(); }

bool SdlPlatform::Step() {
    Impl& p = *impl_;
    const Scene* scene = p.engine.scenes().activeScene();
    if (!p.stepped) {
        p.stepped = true;
        p.firstScene = scene;
    }
    // Whatever scene follows the first may start its music at once: it has the device.
    p.AttachAudio(scene != p.firstScene);
    if (p.engine.screen().neverSleep != p.awake) {
        p.awake = p.engine.screen().neverSleep;
        p.awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    }
    const EventOutcome out = p.events.Pump(p.engine.input(), *p.window);
    if (out.resized) p.ApplyScreen();
    if (out.deviceReset) p.renderer->ClearCaches();
    if (out.exposed) p.renderer->RedrawNext();
    if (out.focus) p.Focus(*out.focus);
    if (out.quit) return false;
    const Uint64 start = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    p.engine.Frame(p.last ? static_cast<double>(start - p.last) / frequency : 0.0);
    p.last = start;
    return true;
}

void SdlPlatform::Run() {
    Impl& p = *impl_;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    p.quit = false;
    p.awake = !p.engine.screen().neverSleep; // apply the first state too
    p.last = SDL_GetPerformanceCounter();
    while (!p.quit) {
        if (!Step()) break;
        // Without vsync (or while minimised) keep to the target frame rate instead of spinning.
        const double target = 1.0 / std::max(1, p.engine.time().targetFrameRate);
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - p.last) / frequency;
        if (p.options.paced && spent < target - 0.002) SDL_Delay(static_cast<Uint32>((target - spent) * 1000));
    }
}

BackendStatus RunWindowLoop(Engine& engine, const WindowOptions& options,
                            const std::function<void(std::function<void()> quit)>& onReady) {
    SdlPlatformResult made = CreateSdlPlatform(engine, options);
    if (!made.platform) return BackendStatus::Fail(made.error);
    if (onReady) onReady([platform = made.platform.get()] { platform->RequestQuit(); });
    made.platform->Run();
    return {};
}

} // namespace capy::backend
