#include "ui/TransitionUI.h"

#include "engine/Animator.h"
#include "engine/Reflect.h"

namespace capy {

void TransitionUI::Reflect(Reflector& r) { r.Field("anim", anim); }

void TransitionUI::Awake() {
    if (!anim) return;
    anim->onClipEvent = [this](const std::string& state, const std::string& event) {
        if (state == "FadeIn" && event == "EndFadeIn") EndFadeIn();
    };
}

void TransitionUI::FadeIn(std::function<void()> e) {
    evt = std::move(e);
    if (anim) anim->Play("FadeIn", 0);
}

void TransitionUI::FadeOut() {
    evt = nullptr;
    if (anim) anim->Play("FadeOut", 0);
}

void TransitionUI::EndFadeIn() {
    // Taken out first: the action may start another fade, which stores a new one.
    auto action = std::move(evt);
    evt = nullptr;
    if (action) action();
}

} // namespace capy
