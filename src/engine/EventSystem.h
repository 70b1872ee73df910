#pragma once
#include <vector>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/UIEvents.h"

namespace capy {

class Canvas;
class Graphic;

/// One graphic under a screen point.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

/// Turns the engine's primary pointer into interface events, once a frame before the updates:
/// lays the canvases out, raycasts them for raycast-target graphics (topmost first) and sends
/// pointer down, up, click and drag to the handlers (UIEvents.h) of the object hit or its
/// nearest ancestor that has one. A click needs the release over the same handler that took
/// the press. Created on first use (every canvas asks for it).
class EventSystem : public EngineService {
public:
    /// Pixels the pointer must travel from the press before a drag begins.
    static constexpr float DRAG_THRESHOLD = 10.0f;

    explicit EventSystem(Engine& engine) : engine_(engine) {}

    void BeginFrame() override;

    /// Every graphic under `screen` (pixels) that takes touches, topmost first (only the first
    /// receives events). Lays the canvases out first.
    std::vector<RaycastResult> RaycastAll(Vec2 screen);
    /// The topmost object under `screen` that takes touches, or nullptr.
    GameObject* RaycastTop(Vec2 screen);
    /// Whether the primary pointer's position is over an interface element that takes touches.
    /// It does not look at whether the pointer is pressed: the caller checks that first.
    bool IsPointerOverGameObject();

    /// The object holding keyboard focus (an input field being edited), or nullptr.
    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    /// Moves keyboard focus: the old holder's ISelectHandler is deselected, the new one's selected.
    void SetSelectedGameObject(GameObject* object);

    /// Whether a press is in progress (for tests and the driver).
    bool isPressing() const { return pressing_; }

private:
    void PointerDown(Vec2 position);
    void PointerMove(Vec2 position);
    void PointerUp(Vec2 position);
    PointerEventData EventAt(Vec2 position) const;

    Engine& engine_;
    bool pressing_ = false;
    bool dragging_ = false;
    Vec2 pressPosition_, lastPosition_;
    Handle<GameObject> pressRaycast_;
    Handle<GameObject> pressHandler_; // took the down (or would take the click)
    Handle<GameObject> clickHandler_; // the click handler above the press
    Handle<GameObject> dragHandler_;
    Handle<GameObject> current_;
    Handle<GameObject> selected_;
};

} // namespace capy
