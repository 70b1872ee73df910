/*
 * Routes pointer clicks through Press, so both paths share the interactable check.
 */
#include "engine/Button.h"

#include "engine/Reflect.h"

namespace capy {

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::Reflect(Reflector& r) { Selectable::Reflect(r); }

} // namespace capy
