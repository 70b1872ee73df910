#pragma once
#include <optional>

#include "engine/Input.h"
#include "engine/backend/sdl/EventTranslation.h"
#include "engine/backend/sdl/SdlWindow.h"

namespace capy::backend {

/// What a pump of SDL's event queue asks of the loop.
struct EventOutcome {
    bool quit = false;
    bool resized = false;
    bool deviceReset = false;
    /// The window's picture was lost (uncovered, restored): the next frame must be drawn.
    bool exposed = false;
    /// Set when the window gained (true) or lost (false) focus.
    std::optional<bool> focus;
};

/// Drains SDL's queue: each event goes through TranslateEvent and what it makes is queued into
/// the engine's input or reported to the loop.
class SdlEvents {
public:
    /// Drains SDL's queue into `input`; refreshes `window`'s letterbox on resizes.
    EventOutcome Pump(Input& input, SdlWindow& window);

private:
    PointerHolder holder_;
};

} // namespace capy::backend
