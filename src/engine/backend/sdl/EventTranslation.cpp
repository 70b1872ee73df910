/*
 * Turns one SDL event into a short list of input events, often empty and at most two long. Window
 * events go to a helper; pointer events are first checked against the holder, which decides
 * whether mouse or finger is heard. A press takes the holder, motion updates its last position,
 * and a release or lost focus frees it and reports the pointer up there. Events must therefore
 * arrive in queue order with the same holder passed each time.
 */
#include "engine/backend/sdl/EventTranslation.h"

#include "engine/Input.h"

namespace capy::backend {

namespace {

struct KeyEntry {
    SDL_Keycode sdl;
    int key;
};
// Return and keypad Enter share one engine key, so the game can't tell them apart; a key without a
// row here makes no event.
constexpr KeyEntry KEYS[] = {
    {SDLK_BACKSPACE, Input::KEY_BACKSPACE}, {SDLK_RETURN, Input::KEY_RETURN}, {SDLK_KP_ENTER, Input::KEY_RETURN},
    {SDLK_ESCAPE, Input::KEY_ESCAPE},       {SDLK_LEFT, Input::KEY_LEFT},     {SDLK_RIGHT, Input::KEY_RIGHT},
};

using Kind = InputEvent::Kind;
using Holder = PointerHolder::Kind;

InputEvent Pointer(Kind kind, Vec2 at) { return {kind, at}; }
InputEvent Focus(bool focused) { return {Kind::Focus, {}, {}, 0, focused}; }

// Reports the up at the holder's last position, so callers store the final position first. With
// nothing held it returns nothing: a button let go after focus was lost does not make a second up.
std::vector<InputEvent> Release(PointerHolder& holder) {
    if (holder.kind == Holder::None) return {};
    holder.kind = Holder::None;
    return {Pointer(Kind::PointerUp, holder.last)};
}

std::vector<InputEvent> WindowEvent(const SDL_WindowEvent& e, PointerHolder& holder) {
    switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED: return {{Kind::Resized}};
    case SDL_WINDOWEVENT_EXPOSED: return {{Kind::Exposed}};
    // The up comes before the focus change, so a held press has ended by the time the game hears
    // that focus is gone.
    case SDL_WINDOWEVENT_FOCUS_LOST: {
        std::vector<InputEvent> out = Release(holder);
        out.push_back(Focus(false));
        return out;
    }
    case SDL_WINDOWEVENT_FOCUS_GAINED: return {Focus(true)};
    default: return {};
    }
}

Vec2 MouseAt(const Letterbox& box, Sint32 x, Sint32 y) {
    return box.WindowToScreen(static_cast<float>(x), static_cast<float>(y));
}

} // namespace

std::vector<InputEvent> TranslateEvent(const SDL_Event& e, const Letterbox& box, PointerHolder& holder) {
    switch (e.type) {
    case SDL_QUIT: return {{Kind::Quit}};
    case SDL_WINDOWEVENT: return WindowEvent(e.window, holder);
    case SDL_APP_WILLENTERBACKGROUND: return {Focus(false)};
    case SDL_APP_DIDENTERFOREGROUND: return {Focus(true)};
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: return {{Kind::DeviceReset}};
    case SDL_MOUSEBUTTONDOWN: {
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || holder.kind != Holder::None)
            return {};
        const Vec2 at = MouseAt(box, e.button.x, e.button.y);
        if (!box.Contains(at)) return {};
        holder.kind = Holder::Mouse;
        holder.last = at;
        return {Pointer(Kind::PointerDown, at)};
    }
    case SDL_MOUSEMOTION:
        // Hovering moves the pointer too; only a finger's hold keeps the mouse out.
        if (e.motion.which == SDL_TOUCH_MOUSEID || holder.kind == Holder::Finger) return {};
        // No Contains check here: a drag that leaves the frame keeps reporting, with positions
        // outside it.
        holder.last = MouseAt(box, e.motion.x, e.motion.y);
        return {Pointer(Kind::PointerMove, holder.last)};
    case SDL_MOUSEBUTTONUP:
        // Needs the mouse's own hold, so a press that was refused, on a bar or during a touch,
        // gets no up either.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || holder.kind != Holder::Mouse)
            return {};
        holder.last = MouseAt(box, e.button.x, e.button.y);
        return Release(holder);
    case SDL_FINGERDOWN: {
        if (holder.kind != Holder::None) return {};
        const Vec2 at = box.NormalizedToScreen(e.tfinger.x, e.tfinger.y);
        if (!box.Contains(at)) return {};
        // The finger's id is kept to tell touches apart: while finger 7 holds, finger 8's down is
        // dropped, and its motion and lift fail the id check.
        holder = {Holder::Finger, e.tfinger.fingerId, at};
        return {Pointer(Kind::PointerDown, at)};
    }
    case SDL_FINGERMOTION:
        if (holder.kind != Holder::Finger || e.tfinger.fingerId != holder.finger) return {};
        holder.last = box.NormalizedToScreen(e.tfinger.x, e.tfinger.y);
        return {Pointer(Kind::PointerMove, holder.last)};
    case SDL_FINGERUP:
        if (holder.kind != Holder::Finger || e.tfinger.fingerId != holder.finger) return {};
        holder.last = box.NormalizedToScreen(e.tfinger.x, e.tfinger.y);
        return Release(holder);
    case SDL_TEXTINPUT: return {{Kind::Text, {}, e.text.text}};
    case SDL_KEYDOWN: {
        std::vector<InputEvent> out;
        // SDL repeats this event while a key stays down, and repeats pass through, so holding
        // Backspace makes one Key event per repeat.
        for (const KeyEntry& k : KEYS)
            if (k.sdl == e.key.keysym.sym) out.push_back({Kind::Key, {}, {}, k.key});
        return out;
    }
    default: return {};
    }
}

} // namespace capy::backend
