#include "engine/backend/web/WebPlatform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/StartupProgress.h"

namespace {

// JavaScript bodies below: clang-format would break their operators.
// Browsers start audio only from a user gesture, and keep it playing in hidden tabs: the
// page resumes SDL's audio context on the first gesture and suspends it while hidden.
// clang-format off
EM_JS(void, capy_install_page_hooks, (), {
    var context = function() { return Module['SDL2'] && Module['SDL2'].audioContext; };
    var unlock = function() {
        var c = context();
        if (c && c.state === 'suspended' && !document.hidden) c.resume();
    };
    ['touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function(name) {
        window.addEventListener(name, unlock, {capture: true, passive: true});
    });
    document.addEventListener('visibilitychange', function() {
        var c = context();
        if (!c) return;
        if (document.hidden) c.suspend(); else c.resume();
    });
});

// Where the game's frame stands on the canvas in device pixels, for the page and its tests.
EM_JS(void, capy_publish_frame, (int x, int y, int w, int h, int outputW, int outputH, double dpr), {
    Module['capyFrame'] = {x: x, y: y, width: w, height: h, outputWidth: outputW, outputHeight: outputH, pixelRatio: dpr};
});

// The notch and home bar as CSS reports them (viewport-fit=cover), in CSS pixels, through a
// hidden element padded by them; `out` receives top, right, bottom, left.
EM_JS(void, capy_read_safe_insets, (int* out), {
    var probe = document.getElementById('capy-safe-probe');
    if (!probe) {
        probe = document.createElement('div');
        probe.id = 'capy-safe-probe';
        probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;' +
            'padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
        document.body.appendChild(probe);
    }
    var style = window.getComputedStyle(probe);
    var sides = ['paddingTop', 'paddingRight', 'paddingBottom', 'paddingLeft'];
    for (var i = 0; i < 4; i++) HEAP32[(out >> 2) + i] = Math.round(parseFloat(style[sides[i]]) || 0);
});

// A pulse of the phone's motor, where the browser has one.
EM_JS(void, capy_vibrate, (int ms), {
    if (navigator.vibrate && !Module['capyStopped']) try { navigator.vibrate(ms); } catch (e) { }
});

EM_JS(int, capy_prefers_reduced_motion, (), {
    return window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
});

// The browser drops a screen wake lock whenever the page is hidden: it is asked for again each
// time the page shows while the game still wants it.
EM_JS(void, capy_keep_awake, (int on), {
    var w = Module['capyWake'] || (Module['capyWake'] = {want: false, lock: null, asking: false});
    w.want = !!on;
    var sync = function() {
        if (w.want && !w.lock && !w.asking && !document.hidden && !Module['capyStopped'] && navigator.wakeLock) {
            w.asking = true;
            navigator.wakeLock.request('screen').then(function(lock) {
                w.asking = false;
                w.lock = lock;
                lock.addEventListener('release', function() { if (w.lock === lock) w.lock = null; });
                if (!w.want) sync();
            }, function() { w.asking = false; });
        } else if (!w.want && w.lock) {
            var held = w.lock;
            w.lock = null;
            held.release();
        }
    };
    if (!w.listening) {
        w.listening = true;
        document.addEventListener('visibilitychange', sync);
    }
    sync();
});

// How far the page's loading bar went while the game downloaded.
EM_JS(double, capy_page_progress, (), { return Module['capyBarShown'] || 0; });

EM_JS(void, capy_first_frame_drawn, (), {
    Module['capyFirstFrame'] = performance.now();
    if (Module['onFirstFrame']) Module['onFirstFrame']();
});
// clang-format on

struct Running {
    std::unique_ptr<capy::backend::SdlPlatform> platform;
    capy::backend::Letterbox published;
    int awake = -1; // the wake lock last asked for, -1 before the first frame
    long frames = 0;
    long measured = 0;
    double workMs = 0, maxMs = 0;
};

Running running;

// CSS insets to the canvas's output pixels; the canvas fills the page from its top-left corner.
capy::backend::SafeInsets PageInsets(const capy::backend::Letterbox& box) {
    int css[4] = {0, 0, 0, 0};
    capy_read_safe_insets(css);
    const double scale = box.windowWidth > 0 ? static_cast<double>(box.outputWidth) / box.windowWidth : 1.0;
    auto px = [scale](int v) { return static_cast<int>(std::lround(v * scale)); };
    return {px(css[0]), px(css[1]), px(css[2]), px(css[3])};
}

void Frame(void* arg) {
    auto& r = *static_cast<Running*>(arg);
    capy::Screen& screen = capy::Engine::Current().screen();
    // Rotating the phone moves the notch, and the player may change the motion setting while
    // playing; twice a second is soon enough and costs nothing.
    if (r.frames % 30 == 0) {
        r.platform->SetSafeInsets(PageInsets(r.platform->letterbox()));
        screen.reduceMotion = capy_prefers_reduced_motion() != 0;
    }
    if (static_cast<int>(screen.neverSleep) != r.awake) {
        r.awake = screen.neverSleep ? 1 : 0;
        capy_keep_awake(r.awake);
    }
    const double start = emscripten_get_now();
    if (!r.platform->Step()) return;
    const double spent = emscripten_get_now() - start;
    r.workMs += spent;
    r.maxMs = std::max(r.maxMs, spent);
    ++r.measured;
    const capy::backend::Letterbox& box = r.platform->letterbox();
    if (r.frames == 0 || box.x != r.published.x || box.width != r.published.width || box.height != r.published.height ||
        box.outputWidth != r.published.outputWidth || box.outputHeight != r.published.outputHeight) {
        r.published = box;
        capy_publish_frame(box.x, box.y, box.width, box.height, box.outputWidth, box.outputHeight,
                           emscripten_get_device_pixel_ratio());
    }
    if (r.frames++ == 0) capy_first_frame_drawn();
}

} // namespace

namespace capy::backend {

void Vibrate(int milliseconds) { capy_vibrate(milliseconds); }

FrameWork TakeFrameWork() {
    FrameWork w{running.measured, running.measured ? running.workMs / static_cast<double>(running.measured) : 0,
                running.maxMs};
    running.measured = 0;
    running.workMs = running.maxMs = 0;
    return w;
}

BackendStatus RunBrowserLoop(Engine& engine, const WindowOptions& options, const std::function<void()>& onReady) {
    WindowOptions page = options;
    // The canvas is as large as the page's CSS makes it; the window takes its size in points.
    double cssW = 0, cssH = 0;
    if (emscripten_get_element_css_size("#canvas", &cssW, &cssH) == EMSCRIPTEN_RESULT_SUCCESS && cssW > 0 && cssH > 0) {
        page.width = static_cast<int>(cssW);
        page.height = static_cast<int>(cssH);
    }
    SdlPlatformResult made = CreateSdlPlatform(engine, page);
    if (!made.platform) return BackendStatus::Fail(made.error);
    capy_install_page_hooks();
    engine.Service<StartupProgress>().shown = static_cast<float>(capy_page_progress());
    if (onReady) onReady();
    running.platform = std::move(made.platform);
    // Paced by the browser's animation frames; does not return (the stack unwinds into the page).
    emscripten_set_main_loop_arg(Frame, &running, 0, 1);
    return {};
}

} // namespace capy::backend
