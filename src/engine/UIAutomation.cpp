/*
 * Lets a caller outside the interface find, fill in and inspect its elements by name. Lookups take
 * a hierarchy path first and fall back to a name from the code: a click handler for click points,
 * or "Class.field" for input fields. Failures come back as an empty optional or a message, and
 * DescribeUI turns an object's interface components into JSON.
 */
#include "engine/UIAutomation.h"

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Dropdown.h"
#include "engine/Engine.h"
#include "engine/HoleMask.h"
#include "engine/IClickable.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "engine/Reflect.h"
#include "engine/Text.h"
#include "engine/Toggle.h"

namespace capy {

namespace {
// Arrays in a fixed order: x, y here, then r, g, b, a for colours and x, y, width, height for
// boxes.
nlohmann::json Pair(Vec2 v) { return nlohmann::json::array({v.x, v.y}); }
nlohmann::json Rgba(Color c) { return nlohmann::json::array({c.r, c.g, c.b, c.a}); }
nlohmann::json Box(const Rect& r) { return nlohmann::json::array({r.x, r.y, r.width, r.height}); }

/// The object one reference field of a component points at, found by the field's name.
class ReferenceByName : public Reflector {
public:
    // Only a view is kept, so the string behind `name` must outlive this visitor.
    explicit ReferenceByName(std::string_view name) : name_(name) {}
    GameObject* found = nullptr;

protected:
    void Reference(std::string_view name, const ReferenceField& ref) override {
        // `found` stays null when the field is missing or points at nothing.
        if (name == name_ && ref.get) found = ref.get();
    }

private:
    std::string_view name_;
};

/// "Class.field": the object that field of an active component registered as Class points at;
/// the last one in hierarchy order (drawn on top) when several are active.
GameObject* FindByField(Engine& engine, const std::string& target) {
    const std::size_t dot = target.find('.');
    // A slash marks a hierarchy path, which may itself contain dots, so it is not split here.
    if (dot == std::string::npos || target.find('/') != std::string::npos) return nullptr;
    // "ShopPanel.nameInput" splits at the first dot into type "ShopPanel" and field "nameInput".
    const std::string type = target.substr(0, dot);
    const std::string field = target.substr(dot + 1);
    GameObject* found = nullptr;
    for (Component* c : engine.FindObjectsOfType<Component>()) {
        if (c->IsPendingDestroy() || ComponentRegistry::NameOf(*c) != type) continue;
        ReferenceByName visit(field);
        c->Reflect(visit);
        // A later component whose field is empty does not replace an object found earlier.
        if (visit.found) found = visit.found;
    }
    return found;
}
} // namespace

// The last match in walk order wins. Candidates that cannot be clicked now are passed over, so one
// of them does not hide an earlier usable match.
Component* FindButtonByHandler(Engine& engine, const std::string& handler) {
    Component* top = nullptr;
    for (Canvas* canvas : Canvas::ActiveRootCanvases(engine))
        canvas->Walk([&](GameObject& go, const CanvasGroup::State&) {
            // The interface is tested on the component itself, so anything that implements
            // IClickable is found, not just Button.
            for (const auto& c : go.components())
                if (auto* clickable = dynamic_cast<IClickable*>(c.get()); clickable && !c->IsPendingDestroy() &&
                                                                          clickable->HasClickHandler(handler) &&
                                                                          clickable->CanBeClicked())
                    top = c.get();
        });
    return top;
}

Vec2 ScreenCenterOf(RectTransform& rect) { return rect.ScreenRect().Center(); }

std::optional<Vec2> ClickPointOf(Engine& engine, const std::string& target) {
    // An object found by path but without a RectTransform falls through to the handler search. The
    // path route does not ask whether the object can be clicked; the handler route does.
    if (GameObject* go = engine.FindByPath(target))
        if (RectTransform* rt = go->GetComponent<RectTransform>()) return ScreenCenterOf(*rt);
    if (Component* c = FindButtonByHandler(engine, target))
        if (RectTransform* rt = c->gameObject().GetComponent<RectTransform>()) return ScreenCenterOf(*rt);
    return std::nullopt;
}

// Returns an empty string on success and otherwise the reason. The checks come before the first
// change, so a refused call leaves the field as it was.
std::string SetInputFieldText(Engine& engine, const std::string& path, const std::string& text) {
    GameObject* go = engine.FindByPath(path);
    if (!go) go = FindByField(engine, path);
    if (!go) return "no object at " + path + ", nor an input field of an active screen by that name";
    InputField* field = go->GetComponent<InputField>();
    if (!field) return path + " has no InputField";
    if (!field->IsInteractable()) return "the input field at " + path + " is not interactable";
    // The field is activated first and deactivated last, so the text is set while it is being
    // edited.
    field->ActivateInputField();
    field->SetText(text);
    field->DeactivateInputField();
    return {};
}

nlohmann::json DescribeUI(GameObject& object) {
    // Starts as an object so that one with none of these components gives {} and not null. A key
    // is present only when its component is, which lets a reader test for the component by its
    // key.
    nlohmann::json j = nlohmann::json::object();
    if (RectTransform* rt = object.GetComponent<RectTransform>()) {
        // The rectangle is the resulting place on screen; the anchors, pivot and offsets after it
        // are the layout settings as stored.
        j["rect"] = Box(rt->ScreenRect());
        j["anchorMin"] = Pair(rt->anchorMin);
        j["anchorMax"] = Pair(rt->anchorMax);
        j["pivot"] = Pair(rt->pivot);
        j["anchoredPosition"] = Pair(rt->anchoredPosition);
        j["sizeDelta"] = Pair(rt->sizeDelta);
    }
    // Nested braces become a JSON object here because each inner pair begins with a string.
    if (const Text* t = object.GetComponent<Text>())
        j["text"] = {
            {"text", t->text}, {"fontSize", t->fontSize}, {"color", Rgba(t->color)}, {"enabled", t->enabled()}};
    // The image type is written as its enum number, so reordering that enum would change the
    // output.
    if (const Image* i = object.GetComponent<Image>())
        j["image"] = {{"sprite", i->sprite},
                      {"color", Rgba(i->color)},
                      {"type", static_cast<int>(i->type)},
                      {"fillAmount", i->fillAmount},
                      {"enabled", i->enabled()}};
    if (const HoleMask* h = object.GetComponent<HoleMask>())
        j["hole"] = {{"rect", Box(h->HoleRect())}, {"color", Rgba(h->color)}};
    if (const Button* b = object.GetComponent<Button>()) j["button"] = {{"interactable", b->IsInteractable()}};
    if (const Toggle* t = object.GetComponent<Toggle>())
        j["toggle"] = {{"isOn", t->isOn}, {"interactable", t->IsInteractable()}};
    // Both the stored text and the text on display are given, as the two can differ.
    if (const InputField* f = object.GetComponent<InputField>())
        j["inputField"] = {{"text", f->text},
                           {"shown", f->DisplayText()},
                           {"focused", f->isFocused()},
                           {"interactable", f->IsInteractable()}};
    if (const Dropdown* d = object.GetComponent<Dropdown>())
        j["dropdown"] = {{"value", d->value}, {"options", d->options}, {"expanded", d->IsExpanded()}};
    return j;
}

} // namespace capy
