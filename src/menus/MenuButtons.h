#pragma once
#include <functional>
#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"

namespace capy {

/// Binds `handler` ("Class.Handler") to the button on `buttonObj`, once: a screen started again
/// does not bind it twice. Does nothing when the object or its button is missing.
inline void BindButton(GameObject* buttonObj, const std::string& handler, std::function<void()> call) {
    if (!buttonObj) return;
    Button* button = buttonObj->GetComponent<Button>();
    if (!button || button->onClick.Has(handler)) return;
    button->onClick.AddListener(handler, std::move(call));
}

} // namespace capy
