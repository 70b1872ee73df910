/*
 * Tracks whether a control is pressed and shows that state as a tint on its target graphic.
 * Pointer and enable events refresh the tint at once, while Update repeats it to catch changes
 * made elsewhere, such as in a canvas group.
 */
#include "engine/Selectable.h"

#include "engine/Reflect.h"

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"

namespace capy {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && !IsPendingDestroy() &&
           CanvasGroup::StateOf(gameObject()).interactable;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    pressed_ = false;
    RefreshTint();
}

void Selectable::OnDisable() {
    pressed_ = false;
    if (Graphic* g = targetGraphic.get(); g && transition == eTransition::ColorTint) g->SetTint(Color::White());
}

void Selectable::Update() { RefreshTint(); }

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    RefreshTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    // Clears without asking IsInteractable, so a control disabled during a press does not stay
    // pressed.
    pressed_ = false;
    RefreshTint();
}

void Selectable::RefreshTint() {
    // Components may arrive in any order: the graphic can come after the control.
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
    Graphic* g = targetGraphic.get();
    if (!g || transition != eTransition::ColorTint) return;
    // Disabled wins over pressed: a held control that stops being interactable shows
    // disabledColor, and pressedColor again if it recovers before release.
    if (!IsInteractable()) g->SetTint(disabledColor);
    else g->SetTint(pressed_ ? pressedColor : normalColor);
}

void Selectable::Reflect(Reflector& r) {
    r.Field("interactable", interactable);
    r.Field("transition", transition);
    r.Field("targetGraphic", targetGraphic, Reflector::eOptional);
    r.Field("normalColor", normalColor);
    r.Field("pressedColor", pressedColor);
    r.Field("disabledColor", disabledColor);
}

} // namespace capy
