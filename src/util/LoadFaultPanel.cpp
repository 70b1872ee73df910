/*
 * Builds an error dialog from engine objects in code and runs one of two callbacks when a button
 * is pressed. Show creates a root canvas, stores the callbacks on the panel component, then adds a
 * backdrop, a box, two texts and the buttons. A button reaches the panel through a handle, and
 * both press methods end in Close, which destroys the root and then runs the chosen callback.
 * Current is what keeps a second panel from opening, and it ignores one already being destroyed.
 */
#include "util/LoadFaultPanel.h"

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/EchoText.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Reflect.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "util/CanvasAdapter.h"

namespace capy {

namespace {

// Above every canvas the game's templates use.
constexpr int SORTING_ORDER = 1000;

// Adds the RectTransform itself, so call it once on a new object that has none yet.
RectTransform* Place(GameObject& object, Vec2 position, Vec2 size) {
    auto* rect = object.AddComponent<RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

Text* AddText(Engine& engine, Transform& parent, const char* name, const std::string& text, float size, Color color,
              Vec2 position, Vec2 box) {
    GameObject* object = engine.CreateGameObject(name, &parent);
    Place(*object, position, box);
    Text* label = object->AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->raycastTarget = false;
    return label;
}

// The label is a stretched child that takes no raycasts, so a touch on the text lands on the
// button's own image. `name` also ends the listener's name, as in
// "LoadFaultPanel.PressedRetryBtn".
void AddButton(Engine& engine, Transform& parent, const char* name, const char* label, Color color, Vec2 position,
               std::function<void()> press) {
    GameObject* object = engine.CreateGameObject(name, &parent);
    Place(*object, position, {380, 160});
    object->AddComponent<Image>()->color = color;
    object->AddComponent<Button>()->onClick.AddListener(std::string("LoadFaultPanel.Pressed") + name,
                                                        std::move(press));
    GameObject* text = engine.CreateGameObject("Label", &object->transform());
    text->AddComponent<RectTransform>()->Stretch();
    Text* shown = text->AddComponent<Text>();
    shown->text = label;
    shown->fontSize = 56;
    shown->color = Color::FromHex("#FFFFFF");
    shown->raycastTarget = false;
}

} // namespace

void LoadFaultPanel::Reflect(Reflector& r) { r.Field("detail", detail); }

// A destroyed object can still be found until the engine removes it, so panels marked for
// destruction are skipped. Without that, Show called from a retry callback would still see the
// closing panel and return nullptr.
LoadFaultPanel* LoadFaultPanel::Current() {
    if (!Engine::HasCurrent()) return nullptr;
    for (LoadFaultPanel* panel : Engine::Current().FindObjectsOfType<LoadFaultPanel>(false))
        if (!panel->IsPendingDestroy() && !panel->gameObject().IsPendingDestroy()) return panel;
    return nullptr;
}

LoadFaultPanel* LoadFaultPanel::Show(const std::string& error, std::function<void()> retry,
                                     std::function<void()> goOn) {
    if (!Engine::HasCurrent() || Current()) return nullptr;
    Engine& engine = Engine::Current();

    GameObject* root = engine.CreateGameObject(OBJECT_NAME);
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = SORTING_ORDER;
    root->AddComponent<CanvasScaler>();
    root->AddComponent<CanvasAdapter>();
    LoadFaultPanel* panel = root->AddComponent<LoadFaultPanel>();
    panel->detail = EchoText(error, MAX_DETAIL);
    panel->retry_ = std::move(retry);
    panel->goOn_ = std::move(goOn);

    // The backdrop takes every touch, so nothing behind the message can be pressed.
    GameObject* backdrop = engine.CreateGameObject("Backdrop", &root->transform());
    backdrop->AddComponent<RectTransform>()->Stretch();
    backdrop->AddComponent<Image>()->color = Color{0, 0, 0, 0.75f};

    GameObject* box = engine.CreateGameObject("Panel", &root->transform());
    Place(*box, {0, 0}, {940, 900});
    box->AddComponent<Image>()->color = Color::FromHex("#FFF7E8");
    Transform& inside = box->transform();
    const Color ink = Color::FromHex("#4A3426");
    // Vertical layout in the 900-high box: the title spans 250 to 410, the detail -130 to 250 and
    // the buttons -390 to -230, so a taller text box needs the others moved.
    AddText(engine, inside, "Title", "Part of the game could not be loaded", 60, ink, {0, 330}, {860, 160});
    AddText(engine, inside, "Detail", panel->detail, 40, ink, {0, 60}, {860, 380})->bold = false;
    Handle<LoadFaultPanel> self(panel);
    // Tests the member because `goOn` has already been moved from.
    const bool canGoOn = static_cast<bool>(panel->goOn_);
    // Alone, Retry sits in the middle. With Continue, the 380-wide buttons centred at -210 and 210
    // span -400 to -20 and 20 to 400, leaving a gap of 40.
    AddButton(engine, inside, "RetryBtn", "Retry", Color::FromHex("#FF9F1C"), {canGoOn ? -210.0f : 0.0f, -310},
              [self] {
                  if (LoadFaultPanel* p = self.get()) p->PressedRetryBtn();
              });
    if (canGoOn)
        AddButton(engine, inside, "ContinueBtn", "Continue", Color::FromHex("#2EC4B6"), {210, -310}, [self] {
            if (LoadFaultPanel* p = self.get()) p->PressedContinueBtn();
        });
    return panel;
}

void LoadFaultPanel::PressedRetryBtn() { Close(retry_); }

void LoadFaultPanel::PressedContinueBtn() { Close(goOn_); }

// `then` refers to a member of the panel being destroyed, so the callback is copied to a local
// that outlives it.
void LoadFaultPanel::Close(const std::function<void()>& then) {
    // Gone before the call, so a retry that fails again can show its own panel.
    std::function<void()> call = then;
    Engine::Current().Destroy(&gameObject());
    if (call) call();
}

} // namespace capy
