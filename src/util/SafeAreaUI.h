#pragma once
#include <string>

#include "engine/Component.h"

namespace capy {

class RectTransform;

/// Pulls an interface panel's chosen edges inside the device's safe area, measured from the screen
/// (ScreenMeasure). Acts when it starts and again whenever the screen is resized.
class SafeAreaUI : public Component {
public:
    RectTransform* rectTransform = nullptr;
    bool isSafeBottom = false;
    bool isSafeTop = false;
    /// The Screen::revision the anchors were set for.
    int screenRevision = 0;

    std::string TypeName() const override { return "SafeAreaUI"; }
    void Reflect(Reflector& r) override;

    /// Sets the lower-left anchor to the safe area's minAnchor when isSafeBottom and the
    /// upper-right one to its maxAnchor when isSafeTop; a panel with neither flag is left alone.
    void Start() override;
    /// Sets the anchors again after a resize of the screen.
    void Update() override;

private:
    void Apply();
};

} // namespace capy
