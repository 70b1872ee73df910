/*
 * Empties SDL's event queue and sends the results two ways: pointer, text and key events are
 * queued into the engine's input, the rest are gathered in the outcome handed back to the caller.
 * The pointer holder lives in the object, so a press in one pump still matches its release in a
 * later one.
 */
#include "engine/backend/sdl/SdlEvents.h"

namespace capy::backend {

EventOutcome SdlEvents::Pump(Input& input, SdlWindow& window) {
    EventOutcome out;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        for (const InputEvent& in : TranslateEvent(e, window.letterbox(), holder_)) {
            switch (in.kind) {
            case InputEvent::Kind::PointerDown: input.QueuePointerDown(in.position); break;
            case InputEvent::Kind::PointerMove: input.QueuePointerMove(in.position); break;
            case InputEvent::Kind::PointerUp: input.QueuePointerUp(in.position); break;
            case InputEvent::Kind::Text: input.QueueText(in.text); break;
            case InputEvent::Kind::Key: input.QueueKey(in.key); break;
            case InputEvent::Kind::Resized:
                // Later events of this pump already land in the new frame.
                window.Refresh();
                out.resized = true;
                break;
            case InputEvent::Kind::Exposed: out.exposed = true; break;
            // The last change wins: focus lost and regained within one pump reports true.
            case InputEvent::Kind::Focus: out.focus = in.focused; break;
            case InputEvent::Kind::DeviceReset: out.deviceReset = true; break;
            case InputEvent::Kind::Quit: out.quit = true; break;
            }
        }
    }
    return out;
}

} // namespace capy::backend
