#include "engine/backend/sdl/SdlEvents.h"

namespace capy::backend {

namespace {
struct KeyEntry {
    SDL_Keycode sdl;
    int key;
};
constexpr KeyEntry KEYS[] = {
    {SDLK_BACKSPACE, Input::KEY_BACKSPACE}, {SDLK_RETURN, Input::KEY_RETURN}, {SDLK_KP_ENTER, Input::KEY_RETURN},
    {SDLK_ESCAPE, Input::KEY_ESCAPE},       {SDLK_LEFT, Input::KEY_LEFT},     {SDLK_RIGHT, Input::KEY_RIGHT},
};
} // namespace

void SdlEvents::Release(Input& input) {
    if (holder_ != Holder::None) input.QueuePointerUp(last_);
    holder_ = Holder::None;
}

EventOutcome SdlEvents::Pump(Input& input, SdlWindow& window) {
    EventOutcome out;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        const Letterbox& box = window.letterbox();
        switch (e.type) {
        case SDL_QUIT: out.quit = true; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
                window.Refresh();
                out.resized = true;
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                Release(input);  // the release would never come
                out.focus = false;
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: out.focus = true; break;
            default: break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND: out.focus = false; break;
        case SDL_APP_DIDENTERFOREGROUND: out.focus = true; break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: out.deviceReset = true; break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || holder_ != Holder::None) break;
            last_ = box.WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            if (!box.Contains(last_)) break;
            holder_ = Holder::Mouse;
            input.QueuePointerDown(last_);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || holder_ == Holder::Finger) break;
            last_ = box.WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            input.QueuePointerMove(last_);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || holder_ != Holder::Mouse) break;
            last_ = box.WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            Release(input);
            break;
        case SDL_FINGERDOWN:
            if (holder_ != Holder::None) break;
            last_ = box.NormalizedToScreen(e.tfinger.x, e.tfinger.y);
            if (!box.Contains(last_)) break;
            holder_ = Holder::Finger;
            finger_ = e.tfinger.fingerId;
            input.QueuePointerDown(last_);
            break;
        case SDL_FINGERMOTION:
            if (holder_ != Holder::Finger || e.tfinger.fingerId != finger_) break;
            last_ = box.NormalizedToScreen(e.tfinger.x, e.tfinger.y);
            input.QueuePointerMove(last_);
            break;
        case SDL_FINGERUP:
            if (holder_ != Holder::Finger || e.tfinger.fingerId != finger_) break;
            last_ = box.NormalizedToScreen(e.tfinger.x, e.tfinger.y);
            Release(input);
            break;
        case SDL_TEXTINPUT: input.QueueText(e.text.text); break;
        case SDL_KEYDOWN:
            for (const KeyEntry& k : KEYS)
                if (k.sdl == e.key.keysym.sym) input.QueueKey(k.key);
            break;
        default: break;
        }
    }
    return out;
}

} // namespace capy::backend
