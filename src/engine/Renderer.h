#pragma once
#include "engine/DrawList.h"
#include "engine/Math.h"

namespace capy {

/// Draws a frame's commands: the window, or a surface in memory for screenshots.
class Renderer {
public:
    virtual ~Renderer() = default;
    /// Clears to `clearColor` and draws `frame` in the order given (already sorted).
    virtual void Render(const DrawList& frame, Color clearColor) = 0;
};

} // namespace capy
