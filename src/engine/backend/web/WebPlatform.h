#pragma once
#include <functional>

#include "engine/Engine.h"
#include "engine/backend/BackendStatus.h"
#include "engine/backend/sdl/SdlPlatform.h"

namespace capy::backend {

/// Runs the game in the page: the SDL window on the page's canvas (sized by the page's CSS, at
/// the device's pixel density), one engine frame per animation frame. Sound is suspended while
/// the page is hidden and started by the first touch, click or key, as browsers require. The
/// screen is kept awake (a wake lock) while the engine's screen asks never to sleep, and the
/// page's reduced-motion preference reaches the engine's screen.
/// Calls `onReady` once the window is open, then returns while the browser keeps calling
/// frames: `engine` must live as long as the page.
/// Time spent in the engine's frames (events, update and drawing, not the browser's own
/// compositing) since the last call: for measuring in the page.
struct FrameWork {
    long frames = 0;
    double meanMs = 0, maxMs = 0;
};
FrameWork TakeFrameWork();

/// Runs the phone's motor for `milliseconds` where the browser can (nothing elsewhere).
void Vibrate(int milliseconds);

BackendStatus RunBrowserLoop(Engine& engine, const WindowOptions& options, const std::function<void()>& onReady);

} // namespace capy::backend
