#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace capy {

class Toggle;

/// Keeps at most one of its toggles on; with `allowSwitchOff` false the one on cannot be
/// clicked off.
class ToggleGroup : public Component {
public:
    void Reflect(Reflector& r) override;
    bool allowSwitchOff = false;

    std::string TypeName() const override { return "ToggleGroup"; }

    /// Toggles join while they are enabled.
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    /// Switches every other member off (notifying them), `toggle` having turned on.
    void NotifyToggleOn(Toggle& toggle);
    /// The first member that is on, or nullptr.
    Toggle* ActiveToggle() const;

private:
    std::vector<Handle<Toggle>> toggles_;
};

} // namespace capy
