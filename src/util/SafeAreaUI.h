#pragma once
#include <string>

#include "engine/Component.h"

namespace capy {

class RectTransform;

/// Pulls an interface panel's chosen edges inside the device's safe area, measured when the panel
/// starts (ScreenMeasure). Acts once, when it starts.
class SafeAreaUI : public Component {
public:
    // authored: isSafeBottom, isSafeTop
    RectTransform* rectTransform = nullptr;
    bool isSafeBottom = false;
    bool isSafeTop = false;

    std::string TypeName() const override { return "SafeAreaUI"; }
    void Reflect(Reflector& r) override;

    /// Sets the lower-left anchor to the safe area's minAnchor when isSafeBottom and the
    /// upper-right one to its maxAnchor when isSafeTop; a panel with neither flag is left alone.
    void Start() override;
};

} // namespace capy
