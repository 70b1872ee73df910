/*
 * Opens a window with a renderer and keeps the placement of the frame in step with their sizes.
 * Open ends with a Refresh, which stores the letterbox that Dpi later reads, so a resize needs
 * another Refresh before either is right again. When Open fails, whatever it had made stays in the
 * members until the destructor.
 */
#include "engine/backend/sdl/SdlWindow.h"

namespace capy::backend {

SdlWindow::~SdlWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

BackendStatus SdlWindow::Open(const std::string& title, int width, int height, bool vsync, bool keepAspect) {
    keepAspect_ = keepAspect;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return BackendStatus::Fail(std::string("cannot open the window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_, 90, 160);
    const Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window_, -1, flags);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return BackendStatus::Fail(std::string("cannot create a renderer: ") + SDL_GetError());
    SDL_RendererInfo info{};
    // Asks the renderer what it really got: the software fallback is created without the vsync
    // flag.
    if (SDL_GetRendererInfo(renderer_, &info) == 0) vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Refresh();
    return {};
}

const Letterbox& SdlWindow::Refresh() {
    int ow = 0, oh = 0, ww = 0, wh = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    letterbox_ = Letterbox::Fit(ow, oh, ww, wh, keepAspect_);
    return letterbox_;
}

float SdlWindow::Dpi() const {
    float ddpi = 0;
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    // A failed display lookup gives a negative index, which falls back to display 0.
    if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &ddpi, nullptr, nullptr) != 0 || ddpi <= 0) return 160;
    // The window's pixels may be denser than the points the display reports.
    const float density =
        letterbox_.windowWidth > 0 ? static_cast<float>(letterbox_.outputWidth) / letterbox_.windowWidth : 1;
    // With 2000 output pixels across 1000 window points the density is 2, so 110 becomes 220.
    return ddpi * density;
}

} // namespace capy::backend
