#pragma once
#include <string>

#include "engine/Component.h"

namespace capy {

/// Gives its object back to the object pool `delay` seconds after each time it is enabled:
/// short effects spawned through the pool clean up after themselves.
class AutoDestroy : public Component {
public:
    float delay = 2.0f;

    std::string TypeName() const override { return "AutoDestroy"; }
    void Reflect(Reflector& r) override;

    /// Schedules the return, replacing one still pending from an earlier enabling.
    void OnEnable() override;
    /// Drops the pending return: the object left the scene some other way.
    void OnDisable() override;

private:
    void Recycle();
};

} // namespace capy
