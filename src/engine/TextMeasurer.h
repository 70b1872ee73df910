#pragma once
#include <string>

#include "engine/Math.h"

namespace capy {

/// Measures text as the renderers will draw it, for layout (labels that size to their text).
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    /// Width and height in pixels of `text` at `fontSize` pixels, wrapped at `wrapWidth` pixels
    /// (0: only at line breaks).
    virtual Vec2 MeasureText(const std::string& text, float fontSize, bool bold, float wrapWidth) = 0;
};

} // namespace capy
