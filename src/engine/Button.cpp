#include "engine/Button.h"

namespace capy {

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

} // namespace capy
