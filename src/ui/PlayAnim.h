#pragma once
#include <string>

#include "engine/Component.h"

namespace capy {

class Animator;

/// Plays animator state `anim` half a second after the component starts, the animator's
/// object hidden until then.
class PlayAnim : public Component {
public:
    static constexpr float DELAY = 0.5f;

    Animator* animator = nullptr;
    std::string anim;

    std::string TypeName() const override { return "PlayAnim"; }
    void Reflect(Reflector& r) override;

    void Start() override;

private:
    void Play();
};

} // namespace capy
