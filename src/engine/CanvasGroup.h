#pragma once
#include "engine/Animatable.h"
#include <optional>
#include <string>

#include "engine/Component.h"

namespace capy {

class GameObject;

/// Fades and gates a whole subtree of the interface: its alpha multiplies into every graphic
/// below, `interactable` false disables every control below, `blocksRaycasts` false lets touches
/// pass through everything below. A group with `ignoreParentGroups` starts afresh.
class CanvasGroup : public Component, public Animatable {
public:
    void Reflect(Reflector& r) override;
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    /// What the groups above an object add up to.
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };

    std::string TypeName() const override { return "CanvasGroup"; }

    /// Alpha, for the alpha tweens and the animation player ("alpha"). The animation hooks
    /// have the signatures of the engine's animatable interface.
    void SetAlpha(float value) { alpha = value; }
    bool SetAnimatedFloat(const std::string& property, float value) override;
    std::optional<float> GetAnimatedFloat(const std::string& property) const override {
        return property == "alpha" ? std::optional<float>(alpha) : std::nullopt;
    }

    /// `parent` combined with the enabled groups on `object` itself.
    static State Compose(State parent, const GameObject& object);
    /// The combined state of `object` and all its ancestors.
    static State StateOf(const GameObject& object);
};

} // namespace capy
