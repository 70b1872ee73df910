#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/backend/BackendStatus.h"
#include "engine/backend/sdl/Letterbox.h"

namespace capy::backend {

struct WindowOptions {
    std::string title = "Capy";
    /// Window size in points.
    int width = 540;
    int height = 960;
    bool vsync = true;
    /// Without vsync, wait out the rest of each frame at the engine's target rate; off, frames
    /// follow each other as fast as they are drawn (benchmarks).
    bool paced = true;
    /// Leave out frames that would show what the window shows already, and pose idle
    /// animations at Time::idlePoseRate; off, every frame is drawn and presented (benchmarks).
    bool stillFramesFree = true;
    /// Letterbox the frame to 9:16 (the game); off, it fills the window (the level editor).
    bool letterbox = true;
    /// Called when the window loses (false) or regains (true) focus, after the audio paused
    /// or resumed.
    std::function<void(bool focused)> onFocusChanged;
};

class SdlPlatform;

struct SdlPlatformResult {
    std::unique_ptr<SdlPlatform> platform;
    /// One line saying why there is no window (no display, no renderer).
    std::string error;
};

/// The windowed front end: SDL window with its renderer, mouse and touch input through the
/// letterbox, SDL_mixer sound (silent when there is no audio device), real-time frames at the
/// display's refresh. Installs itself into the engine; destroy it before the engine.
class SdlPlatform {
public:
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    /// Runs frames with real time deltas until the window is closed or RequestQuit; keeps the
    /// display awake while the engine's screen asks for it (neverSleep).
    void Run();
    /// One frame of Run: the events, then the engine's frame with the real time since the last
    /// step. False when the window was closed (no frame ran). For loops the host drives (the
    /// browser calls it once an animation frame).
    bool Step();
    /// Where the game's frame stands in the window.
    const Letterbox& letterbox() const;
    /// Ends Run after the current frame.
    void RequestQuit();
    /// The device's unsafe edges (a phone's notch and home bar; none on a desktop window); the
    /// engine's safe area follows from them and the frame.
    void SetSafeInsets(const SafeInsets& insets);

private:
    friend SdlPlatformResult CreateSdlPlatform(Engine&, const WindowOptions&);
    struct Impl;
    explicit SdlPlatform(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

/// Opens the window and installs the renderer, input and audio into `engine`; sets the
/// engine's screen to the letterboxed frame in real pixels and its clock to real time.
SdlPlatformResult CreateSdlPlatform(Engine& engine, const WindowOptions& options);

/// Opens the window, calls `onReady` (set up scenes: the screen size is known) with a way to end
/// the loop, runs until quit and closes the window. Fails with a one-line message when there is
/// no display.
BackendStatus RunWindowLoop(Engine& engine, const WindowOptions& options,
                            const std::function<void(std::function<void()> quit)>& onReady = {});

} // namespace capy::backend
