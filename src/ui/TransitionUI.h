#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"

namespace capy {

class Animator;

/// The animated cover of the screen fade: animator states "FadeIn" (covers the screen; its clip
/// event "EndFadeIn" at the end runs the pending action) and "FadeOut" (uncovers it).
class TransitionUI : public Component {
public:
    Animator* anim = nullptr;
    /// The pending mid-fade action; empty when none.
    std::function<void()> evt;

    std::string TypeName() const override { return "TransitionUI"; }
    void Reflect(Reflector& r) override;

    /// Hooks the animator's clip events.
    void Awake() override;

    /// Plays "FadeIn" from its start and keeps `e` as the pending action.
    void FadeIn(std::function<void()> e);
    /// Plays "FadeOut" from its start and drops the pending action.
    void FadeOut();
    /// End of "FadeIn": runs the pending action, if any, once.
    void EndFadeIn();
};

} // namespace capy
