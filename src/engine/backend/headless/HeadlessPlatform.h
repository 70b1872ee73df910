#pragma once
#include <memory>
#include <string>

#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/backend/BackendStatus.h"
#include "engine/backend/headless/SilentAudio.h"
#include "engine/backend/headless/SoftwareRenderer.h"

namespace capy::backend {

struct HeadlessOptions {
    int width = 1080;
    int height = 1920;
    /// Origin bottom-left; a zero width means the whole screen.
    Rect safeArea{};
    float dpi = 440;
};

/// The headless front end: fixed 60 fps clock, the caller's screen size and safe area, silent
/// audio with a play log, and screenshots drawn by the software renderer on demand (frames
/// are not drawn otherwise). Installs itself into the engine; destroy it before the engine.
class HeadlessPlatform {
public:
    HeadlessPlatform(Engine& engine, const HeadlessOptions& options);
    ~HeadlessPlatform();
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    /// The device turned or its window was resized: the screen is now `width` × `height` pixels
    /// with `safeArea` (zero-width: all of it). What fits itself to the screen follows from the
    /// next frame on.
    void Resize(int width, int height, Rect safeArea = {});
    /// Draws the current frame and writes it to `path` as a PNG.
    BackendStatus Screenshot(const std::string& path);
    /// Draws the current frame into the software renderer (for pixel checks) and returns it.
    SoftwareRenderer& DrawFrame();
    /// The commands of the current frame, sorted.
    const DrawList& BuildFrame();
    SilentAudio& audio() { return audio_; }

private:
    Engine& engine_;
    SilentAudio audio_;
    std::unique_ptr<SoftwareRenderer> renderer_;
    DrawList frame_;
};

/// The headless platform for a `width` × `height` screen (`safeArea` zero-width: all of it).
std::unique_ptr<HeadlessPlatform> CreateHeadlessPlatform(Engine& engine, int width, int height, Rect safeArea = {});

} // namespace capy::backend
