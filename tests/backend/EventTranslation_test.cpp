/*
 * Checks how raw SDL events become the engine's input events, without opening a window. Small
 * builders fill in the SDL events by hand, and each test lists cases that pair a sequence of them
 * with the complete output wanted. Check runs a sequence through TranslateEvent with the shared
 * letterbox and a PointerHolder, which carries the hold on the pointer from one event to the next.
 * The order inside a case therefore matters, while the cases do not affect each other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/backend/sdl/EventTranslation.h"

using namespace capy;
using namespace capy::backend;

namespace {

using Kind = InputEvent::Kind;

// A 800 x 800 point window at twice the density: a 900 px wide frame between 350 px bars.
const Letterbox BOX = Letterbox::Fit(1600, 1600, 800, 800);

// Positions are window points, half the output's density here. A `which` of 0 stands for a real
// mouse; SDL_TOUCH_MOUSEID is SDL's mark for mouse events it derives from touches.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// Unlike the mouse builders, this takes fractions of the whole output, bars included, with y
// growing downwards. The default id lets a case follow one finger without naming it; a second
// finger needs another id.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}
SDL_Event Plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}
SDL_Event KeyDown(SDL_Keycode sym) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    return e;
}
// SDL stores the text in a fixed array inside the event, so the copy is cut to fit and stays
// terminated; keep test strings short.
SDL_Event Text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    return e;
}

InputEvent At(Kind kind, float x, float y) { return {kind, {x, y}}; }
// The fields are filled by position: kind, position, text, key, focused. Inserting a field into
// InputEvent before the last one shifts the values here and in the expected lists below.
InputEvent Focus(bool focused) { return {Kind::Focus, {}, {}, 0, focused}; }

// Makes failures readable, since the lists hold structs. The kind appears as its enum number, to
// be looked up in InputEvent::Kind.
std::string Describe(const std::vector<InputEvent>& events) {
    std::string s;
    for (const InputEvent& e : events)
        s += std::to_string(static_cast<int>(e.kind)) + "(" + std::to_string(e.position.x) + "," +
             std::to_string(e.position.y) + "," + e.text + "," + std::to_string(e.key) + "," +
             std::to_string(e.focused) + ") ";
    return s;
}

// `out` is the output of the whole sequence joined together, so it doesn't show which input made
// which event. An empty `out` demands that nothing at all is produced.
struct Case {
    const char* name;
    std::vector<SDL_Event> in;
    std::vector<InputEvent> out;
};

void Check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // A new holder for each case keeps an unfinished hold from leaking. One focus case ends
        // with the mouse still down; with a shared holder, the focus loss in the next case would
        // first release that pointer and add an unwanted PointerUp.
        PointerHolder holder;
        std::vector<InputEvent> got;
        for (const SDL_Event& e : c.in)
            for (InputEvent& made : TranslateEvent(e, BOX, holder)) got.push_back(made);
        // The lists must match in length, order and content, so a surplus event fails as surely as
        // a missing one. The sample points are chosen to give whole frame pixels, which lets the
        // positions be compared without a tolerance.
        EXPECT_EQ(got, c.out) << c.name << ": got " << Describe(got) << ", wanted " << Describe(c.out);
    }
}

// The release at (410, 310) doubles to output (820, 620); taking off the 350 px bar and flipping y
// against 1600 gives (470, 980). The press at x = 100 is output 200, inside the left bar, so it
// never takes the hold, and the later release gives nothing although it lies within the frame.
TEST(EventTranslationTest, TheMouseIsTheFirstTouchAndMadeUpMouseEventsAreDropped) {
    // Window point (400, 300) is output pixel (800, 600): frame (450, 1000) from the bottom-left.
    Check({
        {"left press and release",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 400, 300), MouseButton(SDL_MOUSEBUTTONUP, 410, 310)},
         {At(Kind::PointerDown, 450, 1000), At(Kind::PointerUp, 470, 980)}},
        {"a drag moves the pointer",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 400, 300), MouseMotion(420, 300), MouseButton(SDL_MOUSEBUTTONUP, 420, 300)},
         {At(Kind::PointerDown, 450, 1000), At(Kind::PointerMove, 490, 1000), At(Kind::PointerUp, 490, 1000)}},
        {"hovering moves it too", {MouseMotion(400, 300)}, {At(Kind::PointerMove, 450, 1000)}},
        {"other buttons are not the touch",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 400, 300, SDL_BUTTON_RIGHT),
          MouseButton(SDL_MOUSEBUTTONUP, 400, 300, SDL_BUTTON_RIGHT)},
         {}},
        {"a press on the bar is ignored, and so is its release",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 100, 300), MouseButton(SDL_MOUSEBUTTONUP, 400, 300)},
         {}},
        {"events SDL makes up from touches are dropped",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 400, 300, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          MouseMotion(420, 300, SDL_TOUCH_MOUSEID),
          MouseButton(SDL_MOUSEBUTTONUP, 420, 300, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
         {}},
    });
}

// The move to (0.75, 1.0) is output (1200, 1600), which is frame (850, 0), the bottom edge; x =
// 0.1 is output 160, on the left bar. Whichever pointer presses first owns the hold until its own
// release. Meanwhile other fingers and the mouse are dropped entirely, even mouse motion, which
// would count as hovering if nothing were held.
TEST(EventTranslationTest, FingersMapThroughTheLetterboxAndOneHoldsThePointer) {
    // 0..1 of the whole output: (0.5, 0.25) is output (800, 400), frame (450, 1200).
    Check({
        {"a finger's press, move and release",
         {Finger(SDL_FINGERDOWN, 0.5f, 0.25f), Finger(SDL_FINGERMOTION, 0.75f, 1.0f),
          Finger(SDL_FINGERUP, 0.75f, 1.0f)},
         {At(Kind::PointerDown, 450, 1200), At(Kind::PointerMove, 850, 0), At(Kind::PointerUp, 850, 0)}},
        {"a finger on the bar is ignored", {Finger(SDL_FINGERDOWN, 0.1f, 0.5f), Finger(SDL_FINGERUP, 0.1f, 0.5f)}, {}},
        {"a second finger changes nothing",
         {Finger(SDL_FINGERDOWN, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 0.6f, 0.5f, 8),
          Finger(SDL_FINGERMOTION, 0.6f, 0.5f, 8), Finger(SDL_FINGERUP, 0.6f, 0.5f, 8),
          Finger(SDL_FINGERUP, 0.5f, 0.25f)},
         {At(Kind::PointerDown, 450, 1200), At(Kind::PointerUp, 450, 1200)}},
        {"the mouse waits while a finger holds",
         {Finger(SDL_FINGERDOWN, 0.5f, 0.25f), MouseMotion(420, 300), MouseButton(SDL_MOUSEBUTTONDOWN, 420, 300),
          MouseButton(SDL_MOUSEBUTTONUP, 420, 300), Finger(SDL_FINGERUP, 0.5f, 0.25f)},
         {At(Kind::PointerDown, 450, 1200), At(Kind::PointerUp, 450, 1200)}},
        {"fingers wait while the mouse holds",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 400, 300), Finger(SDL_FINGERDOWN, 0.5f, 0.25f),
          Finger(SDL_FINGERUP, 0.5f, 0.25f), MouseButton(SDL_MOUSEBUTTONUP, 400, 300)},
         {At(Kind::PointerDown, 450, 1000), At(Kind::PointerUp, 450, 1000)}},
    });
}

// On focus loss the PointerUp must come before Focus(false), at the last position seen: (420, 300)
// gives (490, 1000). The real release that follows then yields nothing, because the hold is
// already gone. In the next case a finger holds, and after the focus loss a mouse press is
// accepted. Moving to the background and back reads as losing and gaining focus, whereas a resize
// leaves the hold alone.
TEST(EventTranslationTest, WindowAndAppEvents) {
    Check({
        {"losing focus releases the held pointer where it was last",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 400, 300), MouseMotion(420, 300), Window(SDL_WINDOWEVENT_FOCUS_LOST),
          MouseButton(SDL_MOUSEBUTTONUP, 420, 300)},
         {At(Kind::PointerDown, 450, 1000), At(Kind::PointerMove, 490, 1000), At(Kind::PointerUp, 490, 1000),
          Focus(false)}},
        {"and frees it for a finger",
         {Finger(SDL_FINGERDOWN, 0.5f, 0.25f), Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_GAINED),
          MouseButton(SDL_MOUSEBUTTONDOWN, 400, 300)},
         {At(Kind::PointerDown, 450, 1200), At(Kind::PointerUp, 450, 1200), Focus(false), Focus(true),
          At(Kind::PointerDown, 450, 1000)}},
        {"idle focus changes",
         {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_GAINED)},
         {Focus(false), Focus(true)}},
        {"going to the background and back",
         {Plain(SDL_APP_WILLENTERBACKGROUND), Plain(SDL_APP_DIDENTERFOREGROUND)},
         {Focus(false), Focus(true)}},
        {"both kinds of resize",
         {Window(SDL_WINDOWEVENT_RESIZED), Window(SDL_WINDOWEVENT_SIZE_CHANGED)},
         {{Kind::Resized}, {Kind::Resized}}},
        {"a resize keeps the hold",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 400, 300), Window(SDL_WINDOWEVENT_RESIZED),
          MouseButton(SDL_MOUSEBUTTONUP, 400, 300)},
         {At(Kind::PointerDown, 450, 1000), {Kind::Resized}, At(Kind::PointerUp, 450, 1000)}},
        {"an uncovered window needs drawing", {Window(SDL_WINDOWEVENT_EXPOSED)}, {{Kind::Exposed}}},
        {"other window events", {Window(SDL_WINDOWEVENT_MOVED), Window(SDL_WINDOWEVENT_SHOWN)}, {}},
        {"lost render targets",
         {Plain(SDL_RENDER_TARGETS_RESET), Plain(SDL_RENDER_DEVICE_RESET)},
         {{Kind::DeviceReset}, {Kind::DeviceReset}}},
        {"quit", {Plain(SDL_QUIT)}, {{Kind::Quit}}},
    });
}

// Text passes through whole, including a character of several UTF-8 bytes. The main and keypad
// Enter keys both become KEY_RETURN. Letters and space give no key event, as SDL reports typed
// characters separately as text.
TEST(EventTranslationTest, TextAndTheKeysTextInputsUse) {
    Check({
        {"typed text", {Text("7é")}, {{Kind::Text, {}, "7é"}}},
        {"the keys of the table",
         {KeyDown(SDLK_BACKSPACE), KeyDown(SDLK_RETURN), KeyDown(SDLK_KP_ENTER), KeyDown(SDLK_ESCAPE),
          KeyDown(SDLK_LEFT), KeyDown(SDLK_RIGHT)},
         {{Kind::Key, {}, {}, Input::KEY_BACKSPACE},
          {Kind::Key, {}, {}, Input::KEY_RETURN},
          {Kind::Key, {}, {}, Input::KEY_RETURN},
          {Kind::Key, {}, {}, Input::KEY_ESCAPE},
          {Kind::Key, {}, {}, Input::KEY_LEFT},
          {Kind::Key, {}, {}, Input::KEY_RIGHT}}},
        {"other keys", {KeyDown(SDLK_a), KeyDown(SDLK_SPACE)}, {}},
    });
}

} // namespace
