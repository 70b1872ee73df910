#pragma once
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/backend/sdl/Letterbox.h"

namespace capy::backend {

/// What one SDL event asks of the game, with pointer positions in frame pixels
/// (origin bottom-left).
struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, Text, Key, Resized, Exposed, Focus, DeviceReset, Quit };
    Kind kind = Kind::Quit;
    Vec2 position;        // pointer kinds
    std::string text;     // Text: UTF-8
    int key = 0;          // Key: an Input::Key
    bool focused = false; // Focus: gained (true) or lost (false)

    bool operator==(const InputEvent&) const = default;
};

/// Which device holds the game's one pointer, and where it was last seen; carried from one
/// event to the next.
struct PointerHolder {
    enum class Kind { None, Mouse, Finger };
    Kind kind = Kind::None;
    SDL_FingerID finger = 0;
    Vec2 last;
};

/// The input events one SDL event makes, given the frame's placement in the window: the left
/// mouse button and the first finger down are the one pointer, whoever comes first; mouse
/// events SDL makes up from touches are dropped; presses on the bars are ignored; losing focus
/// releases a held pointer (its release would never come). Updates `holder`; touches nothing
/// else, so a table of events tests it without a window.
std::vector<InputEvent> TranslateEvent(const SDL_Event& event, const Letterbox& box, PointerHolder& holder);

} // namespace capy::backend
