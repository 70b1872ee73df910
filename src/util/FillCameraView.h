#pragma once
#include <string>

#include "engine/Component.h"

namespace capy {

/// Scales a picture under the camera so that it covers the camera's whole view, however the
/// camera is sized for the board: a background's gradient then runs from the top edge of the
/// screen to the bottom, as drawn.
class FillCameraView : public Component {
public:
    /// The picture's size in world units at scale 1.
    float width = 10.8f;
    float height = 19.2f;

    std::string TypeName() const override { return "FillCameraView"; }
    void Reflect(Reflector& r) override;
    void Update() override;
};

} // namespace capy
