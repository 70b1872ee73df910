#pragma once
#include <functional>
#include <string>

#include "engine/ActionList.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "util/AnimatedButton.h"

namespace capy {

/// Binds `handler` ("Class.Handler") to the button on `buttonObj` (an animated button, else a
/// plain one), once: a screen started again does not bind it twice. Does nothing when the object
/// or its button is missing.
inline void BindButton(GameObject* buttonObj, const std::string& handler, std::function<void()> call) {
    if (!buttonObj) return;
    ActionList* onClick = nullptr;
    if (auto* animated = buttonObj->GetComponent<AnimatedButton>()) onClick = &animated->onClick;
    else if (auto* button = buttonObj->GetComponent<Button>()) onClick = &button->onClick;
    if (!onClick || onClick->Has(handler)) return;
    onClick->AddListener(handler, std::move(call));
}

} // namespace capy
