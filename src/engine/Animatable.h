#pragma once
#include <optional>
#include <string>

namespace capy {

/// A component whose float properties keyframed clips can drive ("alpha", "fillAmount",
/// "color.r", "anchoredPosition.x"...). Render and interface components implement it; clips
/// find it on the object at a curve's path.
class Animatable {
public:
    virtual ~Animatable();
    /// Sets `property` to `value`; false when this component has no such property.
    virtual bool SetAnimatedFloat(const std::string& property, float value) = 0;
    /// The property's current value, when the component can tell; cross-fades start from it.
    virtual std::optional<float> GetAnimatedFloat(const std::string& /*property*/) const { return std::nullopt; }
};

inline Animatable::~Animatable() = default;

} // namespace capy
