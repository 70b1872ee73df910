#pragma once
#include <string>

#include "engine/Component.h"

namespace capy {

class Canvas;
class CanvasScaler;

/// Makes the interface canvas follow the screen's height on screens wider than 9:16 and its
/// width otherwise, and points the canvas at the main camera. Acts when it starts and again
/// whenever the screen is resized.
class CanvasAdapter : public Component {
public:
    CanvasScaler* canvasScaler = nullptr;
    Canvas* canvas = nullptr;
    /// The screen's size in pixels when the component last adapted the canvas.
    float width = 0;
    float height = 0;
    /// The Screen::revision of that size.
    int screenRevision = 0;

    std::string TypeName() const override { return "CanvasAdapter"; }

    /// Takes the scaler and canvas of its own object (either may be missing) and sets them.
    void Start() override;
    /// Adapts again after a resize of the screen.
    void Update() override;

private:
    void Adapt();
};

} // namespace capy
