#pragma once
#include <string>

#include "engine/Component.h"

namespace capy {

/// A developer overlay: the smoothed frame time and frame rate in red in the top-left corner.
/// Where present it also fixes the engine's frame-rate target at 60.
class ShowFps : public Component {
public:
    /// Smoothed unscaled frame time in seconds.
    float deltaTime = 0;

    std::string TypeName() const override { return "ShowFps"; }

    /// Sets the engine's target frame rate to 60.
    void Awake() override;
    /// Moves deltaTime a tenth of the way towards this frame's unscaled time.
    void Update() override;
    /// Starts drawing the label as an overlay (above the interface) every frame.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The label for a smoothed frame time: 1/60 s gives "16.7 ms (60 fps)"; no time yet gives
    /// "0.0 ms (0 fps)".
    static std::string FormatText(float deltaTime);

private:
    int drawSource_ = 0;
};

} // namespace capy
