#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/UIEvents.h"

namespace capy {

/// Base of the interface controls: the interactable switch and the press tint of a target
/// graphic (by default the first graphic on the same object; use eTransition::None for no tint). The tint multiplies over the
/// graphic's own colour and is never stored in it.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class eTransition { None, ColorTint };

    void Reflect(Reflector& r) override;
    bool interactable = true;
    eTransition transition = eTransition::ColorTint;
    Handle<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    /// Interactable, active and enabled, and no canvas group above says otherwise.
    bool IsInteractable() const;
    /// Held down by the pointer right now.
    bool isPressed() const { return pressed_; }

    /// Takes the first graphic on the object as the target when none is set.
    void Awake() override;
    /// Starts unpressed with the tint of the current state.
    void OnEnable() override;
    /// Forgets the press and clears the tint.
    void OnDisable() override;
    /// Keeps the tint in step with the state (including groups changing above).
    void Update() override;

    /// Pressed (while interactable) and released: the press tint follows.
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

protected:
    void RefreshTint();

private:
    bool pressed_ = false;
};

} // namespace capy
