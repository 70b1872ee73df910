#pragma once
#include <SDL.h>

#include <string>

#include "engine/backend/BackendStatus.h"
#include "engine/backend/sdl/Letterbox.h"

namespace capy::backend {

/// The game window and its SDL renderer: resizable, portrait, high-density aware.
class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// Opens the window (`width` × `height` points) with an accelerated renderer where there is
    /// one, else a software one. Needs SDL video to be initialised.
    /// Without `keepAspect` the frame fills the window whatever its shape (the level editor).
    BackendStatus Open(const std::string& title, int width, int height, bool vsync, bool keepAspect = true);
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    bool vsync() const { return vsync_; }
    /// Re-reads the window and output sizes (after a resize) and returns the frame placement.
    const Letterbox& Refresh();
    const Letterbox& letterbox() const { return letterbox_; }
    /// Dots per inch of the window's display, 160 when unknown.
    float Dpi() const;

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    bool keepAspect_ = true;
    Letterbox letterbox_;
};

} // namespace capy::backend
