#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/UIEvents.h"

namespace capy {

/// Base of the interface controls: the interactable switch and the press tint of a target
/// graphic (by default the first graphic on the same object). The tint multiplies over the
/// graphic's own colour and is never stored in it.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class eTransition { None, ColorTint };

    // authored: interactable, transition, targetGraphic, normalColor, pressedColor, disabledColor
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

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Keeps the tint in step with the state (including groups changing above).
    void Update() override;

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

protected:
    void RefreshTint();

private:
    bool pressed_ = false;
};

} // namespace capy
