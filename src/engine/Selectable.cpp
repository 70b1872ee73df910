#include "engine/Selectable.h"

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"

namespace capy {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && !IsPendingDestroy() && CanvasGroup::StateOf(gameObject()).interactable;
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
    pressed_ = false;
    RefreshTint();
}

void Selectable::RefreshTint() {
    // Components may arrive in any order: the graphic can come after the control.
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
    Graphic* g = targetGraphic.get();
    if (!g || transition != eTransition::ColorTint) return;
    if (!IsInteractable()) g->SetTint(disabledColor);
    else g->SetTint(pressed_ ? pressedColor : normalColor);
}

} // namespace capy
