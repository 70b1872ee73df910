#pragma once
#include "engine/Math.h"

namespace capy {

class GameObject;

/// What the event system knows about the primary pointer when it calls a handler.
struct PointerEventData {
    Vec2 position;      // screen pixels, origin bottom-left
    Vec2 pressPosition; // where the current press began
    Vec2 delta;         // movement since the previous frame
    /// The topmost object hit by the press (the raycast target itself).
    GameObject* pointerPressRaycast = nullptr;
    /// The topmost object under the pointer now.
    GameObject* pointerCurrentRaycast = nullptr;
    bool dragging = false;
};

// Handler interfaces for interface components. The event system sends each event to every
// enabled component implementing it on the object hit, or else on its nearest ancestor that has
// one.

/// The pointer went down over this object (or a descendant without its own handler).
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

/// The pointer that went down over this object was released, wherever it is now.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

/// Pressed and released over this same object, without dragging away to another handler.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

/// The press moved beyond the drag threshold: begin.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& event) = 0;
};

/// Every frame the pointer moves while dragging.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& event) = 0;
};

/// The drag ended with the release.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& event) = 0;
};

/// Keyboard focus: an object becomes selected when pressed, and deselected when another press
/// lands elsewhere (or on EventSystem::SetSelectedGameObject).
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};

} // namespace capy
