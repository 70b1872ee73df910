#pragma once
#include <string>

#include "engine/Component.h"

namespace capy {

/// Holds its object at a fixed world rotation whatever its parents do: a marker on a capybara
/// (lock, key, anchor badge) reads the same on every facing and while the capybara is turned.
class KeepUpright : public Component {
public:
    /// World z rotation in degrees to keep.
    float angle = 0;

    std::string TypeName() const override { return "KeepUpright"; }
    void Reflect(Reflector& r) override;
    void OnEnable() override;
    /// Runs after the level controller's turn step of the same frame, since capybaras lie below it.
    void Update() override;
};

} // namespace capy
