/*
 * Keeps a selected index within a list of texts and builds a temporary popup to choose from. Each
 * Show creates a blocker and a list of rows under the root canvas, and Hide destroys both.
 * Clicking a row goes through Hide and then SetValue, which updates the caption and notifies
 * listeners. The two handles are the only record of whether the popup is open.
 */
#include "engine/Dropdown.h"

#include "engine/Reflect.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/DropdownItem.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"

namespace capy {

namespace {
// The root canvas above `go`, or nullptr.
Canvas* RootCanvasOf(GameObject& go) {
    // The climb goes on after a match, so the outermost root canvas wins.
    Canvas* found = nullptr;
    for (Transform* t = &go.transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->isRootCanvas()) found = c;
    return found;
}
} // namespace

void Dropdown::Set(int index, bool notify) {
    // With three options, index 7 becomes 2 and -1 becomes 0. The empty case is handled apart
    // because std::clamp is undefined when its upper bound, here -1, lies below the lower one.
    const int clamped = options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    const bool changed = clamped != value;
    value = clamped;
    // Runs even when the index is unchanged, since the option's text may differ, and before the
    // listeners, so they find the caption up to date.
    RefreshShownValue();
    if (changed && notify) onValueChanged.Invoke(value);
}

void Dropdown::SetValue(int index) { Set(index, true); }

void Dropdown::SetValueWithoutNotify(int index) { Set(index, false); }

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    options.insert(options.end(), texts.begin(), texts.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    // Resets the selection directly, so listeners are not told.
    value = 0;
    RefreshShownValue();
}

std::string Dropdown::SelectedText() const {
    // The field is public and can be set without clamping, so the range is checked again here.
    if (value < 0 || value >= static_cast<int>(options.size())) return {};
    return options[static_cast<std::size_t>(value)];
}

void Dropdown::RefreshShownValue() {
    if (Text* caption = captionText.get()) caption->text = SelectedText();
}

void Dropdown::Start() { RefreshShownValue(); }

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The popup hangs under the canvas and not under this object, so it has to be closed
    // explicitly when the control goes away.
    Hide();
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    if (IsExpanded()) Hide();
    else Show();
}

void Dropdown::Show() {
    if (IsExpanded() || options.empty() || !Engine::HasCurrent()) return;
    Canvas* canvas = RootCanvasOf(gameObject());
    RectTransform* own = gameObject().GetComponent<RectTransform>();
    if (!canvas || !own) return;
    Engine& engine = Engine::Current();
    Transform& root = canvas->transform();

    // Created before the list under the same parent, so that the list comes later among the
    // siblings and lies on top.
    GameObject* blocker = engine.CreateGameObject("Blocker", &root);
    blocker->AddComponent<RectTransform>()->Stretch();
    blocker->AddComponent<Image>()->color = Color::Clear();
    blocker->AddComponent<DropdownItem>()->onClick = [this] { Hide(); };
    blocker_ = blocker;

    // The list hangs below the control, or above it when the screen ends first.
    RectTransform* canvasRect = root.gameObject().GetComponent<RectTransform>();
    const Rect screen = own->ScreenRect();
    const float scale = canvas->scaleFactor();
    // ScreenRect is in pixels while sizeDelta is in canvas units: 300 pixels at a scale factor of
    // 2 make a width of 150.
    const float width = screen.width / scale;
    const float height = itemHeight * static_cast<float>(options.size());
    const Vec2 bottomLeft = canvasRect->ScreenToLocal({screen.x, screen.y});
    const Vec2 topLeft = canvasRect->ScreenToLocal({screen.x, screen.y + screen.height});
    const float canvasBottom = canvasRect->rect().y;
    // Three rows of 100 need 300 units: with the control's bottom at -200 and the canvas bottom at
    // -500, the list just fits below. A fourth row would reach -600, so the list would open
    // upwards.
    const bool below = bottomLeft.y - height >= canvasBottom;

    GameObject* list = engine.CreateGameObject(gameObject().name + " List", &root);
    auto* listRect = list->AddComponent<RectTransform>();
    // The pivot is the edge that touches the control: the list's top when it hangs below, its
    // bottom when it stands above.
    listRect->pivot = {0, below ? 1.0f : 0.0f};
    listRect->sizeDelta = {width, height};
    listRect->anchoredPosition = below ? bottomLeft : topLeft;
    Image* background = list->AddComponent<Image>();
    background->sprite = listSprite;
    background->color = listColor;
    if (!listSprite.empty()) background->type = Image::eType::Sliced;
    list_ = list;

    for (std::size_t i = 0; i < options.size(); ++i) {
        const int index = static_cast<int>(i);
        GameObject* row = engine.CreateGameObject("Item " + std::to_string(i), &list->transform());
        auto* rowRect = row->AddComponent<RectTransform>();
        // Anchored across the list's top edge, so a width delta of 0 means the full list width.
        // Row i then sits i row heights down, row 2 at -200 for a height of 100.
        rowRect->anchorMin = {0, 1};
        rowRect->anchorMax = {1, 1};
        rowRect->pivot = {0.5f, 1};
        rowRect->sizeDelta = {0, itemHeight};
        rowRect->anchoredPosition = {0, -itemHeight * static_cast<float>(i)};
        // The highlight is chosen once, when the list is built; a later change of value shows at
        // the next opening.
        row->AddComponent<Image>()->color = index == value ? selectedItemColor : itemColor;
        auto* item = row->AddComponent<DropdownItem>();
        item->index = index;
        item->onClick = [this, index] {
            // Closing first means that listeners of onValueChanged already see IsExpanded() as
            // false and may open the list again.
            Hide();
            SetValue(index);
        };
        GameObject* label = engine.CreateGameObject("Text", &row->transform());
        label->AddComponent<RectTransform>()->Stretch();
        Text* text = label->AddComponent<Text>();
        text->text = options[i];
        text->fontSize = itemFontSize;
        text->color = itemTextColor;
        // Keeps the label from catching the pointer in place of the row beneath it, which holds
        // the click action.
        text->raycastTarget = false;
    }
}

void Dropdown::Hide() {
    if (!Engine::HasCurrent()) return;
    if (GameObject* list = list_.get()) Engine::Current().Destroy(list);
    if (GameObject* blocker = blocker_.get()) Engine::Current().Destroy(blocker);
    // Clearing the handles makes IsExpanded() false at once, whenever the objects themselves are
    // destroyed, and a second Hide then finds nothing to do.
    list_.reset();
    blocker_.reset();
}

void Dropdown::Reflect(Reflector& r) {
    Selectable::Reflect(r);
    r.Field("options", options);
    r.Field("value", value);
    r.Field("captionText", captionText, Reflector::eOptional);
    r.Field("itemHeight", itemHeight);
    r.Field("itemFontSize", itemFontSize);
    r.Field("listSprite", listSprite);
    r.Field("listColor", listColor);
    r.Field("itemColor", itemColor);
    r.Field("selectedItemColor", selectedItemColor);
    r.Field("itemTextColor", itemTextColor);
}

} // namespace capy
