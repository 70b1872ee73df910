/*
 * Turns the state of mouse button 0 into press, drag, release and click calls on components in the
 * scene. BeginFrame picks the steps for the frame: PointerDown raycasts, moves the focus and
 * remembers the handlers above the hit object, PointerMove works only with those remembered
 * handlers, and PointerUp raycasts again to decide on a click. FindHandler climbs to the object
 * that will receive an event and Execute calls its enabled handlers. The remembered press lasts
 * until the end of PointerUp, which clears it.
 */
#include "engine/EventSystem.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/Graphic.h"

namespace capy {

namespace {
template <class I>
bool HasHandler(const GameObject& go) {
    for (const auto& c : go.components())
        if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled() && !c->IsPendingDestroy()) return true;
    return false;
}

// The object itself or its nearest ancestor with an enabled handler of I.
template <class I>
GameObject* FindHandler(GameObject* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
        if (HasHandler<I>(t->gameObject())) return &t->gameObject();
    return nullptr;
}

// Calls `call` on every enabled handler of I on `target`; handlers may change the scene meanwhile.
template <class I, class F>
void Execute(GameObject* target, F call) {
    if (!target) return;
    // The pointers are copied first because a handler may add a component, which can reallocate
    // the vector being walked. The enabled test runs just before each call, so a handler switched
    // off by an earlier one is skipped.
    std::vector<Component*> snapshot;
    for (const auto& c : target->components()) snapshot.push_back(c.get());
    for (Component* c : snapshot)
        if (I* handler = dynamic_cast<I*>(c); handler && c->isActiveAndEnabled() && !c->IsPendingDestroy())
            call(*handler);
}
} // namespace

void EventSystem::BeginFrame() {
    Input& in = engine_.input();
    const Vec2 pos = in.mousePosition();
    if (in.GetMouseButtonDown(0)) PointerDown(pos);
    else if (pressing_ && in.GetMouseButton(0)) PointerMove(pos);
    // A press and a release seen in the same frame run both PointerDown and PointerUp. A release
    // without a known press is ignored.
    if (in.GetMouseButtonUp(0) && pressing_) PointerUp(pos);
    // Stored last: during the frame, EventAt and PointerMove need the previous frame's position to
    // compute the delta and to notice movement.
    lastPosition_ = pos;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screen) {
    std::vector<RaycastResult> hits;
    for (Canvas* canvas : Canvas::ActiveRootCanvases(engine_)) {
        // HitTest reads laid out corners, so the layout has to be current before the walk.
        canvas->UpdateLayout(engine_.screen());
        canvas->Walk([&](GameObject& go, const CanvasGroup::State& state) {
            if (!state.blocksRaycasts) return;
            go.ForEachComponent<Graphic>([&](Graphic* g) {
                if (g->enabled() && g->raycastTarget && g->HitTest(screen)) hits.push_back({&go, g, canvas});
            });
        });
    }
    std::reverse(hits.begin(), hits.end());
    return hits;
}

GameObject* EventSystem::RaycastTop(Vec2 screen) {
    const auto hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

// Each call lays out and raycasts every active root canvas, so keep the result when it is needed
// several times in a frame.
bool EventSystem::IsPointerOverGameObject() { return RaycastTop(engine_.input().mousePosition()) != nullptr; }

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* old = selected_.get();
    if (old == object) return;
    // The new holder is stored before any callback, so OnDeselect already sees it. If OnDeselect
    // moves the focus again, the check below finds another object and skips the outdated OnSelect.
    selected_ = object;
    Execute<ISelectHandler>(old, [](ISelectHandler& h) { h.OnDeselect(); });
    if (object && selected_.get() == object) Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

PointerEventData EventSystem::EventAt(Vec2 position) const {
    PointerEventData e;
    e.position = position;
    e.pressPosition = pressPosition_;
    e.delta = position - lastPosition_;
    e.pointerPressRaycast = pressRaycast_.get();
    e.pointerCurrentRaycast = current_.get();
    e.dragging = dragging_;
    return e;
}

void EventSystem::PointerDown(Vec2 position) {
    GameObject* hit = RaycastTop(position);
    current_ = hit;
    pressRaycast_ = hit;
    pressPosition_ = position;
    pressing_ = true;
    dragging_ = false;
    // Focus follows the press: pressing anything else ends the edit of a focused field.
    SetSelectedGameObject(FindHandler<ISelectHandler>(hit));

    const PointerEventData e = EventAt(position);
    GameObject* down = FindHandler<IPointerDownHandler>(hit);
    clickHandler_ = FindHandler<IPointerClickHandler>(hit);
    dragHandler_ = FindHandler<IDragHandler>(hit);
    // Without a down handler the click handler stands in, so it still gets OnPointerUp if it
    // implements that.
    pressHandler_ = down ? down : clickHandler_.get();
    Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void EventSystem::PointerMove(Vec2 position) {
    if (!pressing_) return;
    GameObject* drag = dragHandler_.get();
    // The distance is measured from the press, not from the last frame: a press at (100, 100) and
    // a pointer at (106, 108) are exactly 10 pixels apart, which starts the drag.
    if (!dragging_ && drag && Vec2::Distance(position, pressPosition_) >= DRAG_THRESHOLD) {
        dragging_ = true;
        const PointerEventData e = EventAt(position);
        // Dragging away from a control that is not the one dragged cancels its press.
        if (pressHandler_.get() != drag) {
            // Clearing both handles means the release sends neither a second up nor a click. When
            // the pressed object is the drag target itself they stay, and a release over the click
            // handler still clicks.
            Execute<IPointerUpHandler>(pressHandler_.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            pressHandler_.reset();
            clickHandler_.reset();
        }
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    }
    if (dragging_ && position != lastPosition_) {
        const PointerEventData e = EventAt(position);
        Execute<IDragHandler>(dragHandler_.get(), [&](IDragHandler& h) { h.OnDrag(e); });
    }
}

void EventSystem::PointerUp(Vec2 position) {
    // The last movement is handled first, so a release that also crosses the threshold begins the
    // drag, and cancels a foreign press, before up and click are decided.
    PointerMove(position);
    GameObject* hit = RaycastTop(position);
    current_ = hit;
    // Built while dragging_ is still set, so the up, click and end handlers can tell that a drag
    // took place.
    const PointerEventData e = EventAt(position);
    Execute<IPointerUpHandler>(pressHandler_.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    GameObject* click = clickHandler_.get();
    if (click && FindHandler<IPointerClickHandler>(hit) == click)
        Execute<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    if (dragging_) Execute<IEndDragHandler>(dragHandler_.get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    pressing_ = false;
    dragging_ = false;
    pressHandler_.reset();
    clickHandler_.reset();
    dragHandler_.reset();
    pressRaycast_.reset();
}

} // namespace capy
