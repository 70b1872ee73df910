#pragma once
#include <SDL.h>

#include <optional>

#include "engine/Input.h"
#include "engine/backend/sdl/SdlWindow.h"

namespace capy::backend {

/// What a pump of SDL's event queue asks of the loop.
struct EventOutcome {
    bool quit = false;
    bool resized = false;
    bool deviceReset = false;
    /// Set when the window gained (true) or lost (false) focus.
    std::optional<bool> focus;
};

/// Turns SDL events into engine input: the left mouse button and the first finger are the
/// one pointer (mouse events SDL makes up from touches are dropped), positions go through
/// the letterbox, presses on the bars are ignored, text and a few keys reach text inputs.
class SdlEvents {
public:
    /// Drains SDL's queue into `input`; refreshes `window`'s letterbox on resizes.
    EventOutcome Pump(Input& input, SdlWindow& window);

private:
    void Release(Input& input);

    enum class Holder { None, Mouse, Finger };
    Holder holder_ = Holder::None;
    SDL_FingerID finger_ = 0;
    Vec2 last_;
};

} // namespace capy::backend
