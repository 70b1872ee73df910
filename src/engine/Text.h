#pragma once
#include <string>

#include "engine/Graphic.h"

namespace capy {

/// A label drawn inside its rectangle. Sizes are canvas units; the draw command carries them
/// in screen pixels. Plain text: no inline tags.
class Text : public Graphic {
public:
    void Reflect(Reflector& r) override;
    std::string text;
    float fontSize = 44;
    TextAlign alignment = TextAlign::MiddleCenter;
    bool bold = true;
    /// Shrink (down to half the size) until the text fits the rectangle.
    bool bestFit = false;
    bool wrap = true;
    Color outlineColor = Color::Clear();
    float outlineWidth = 0;

    /// Byte index in `text` where an input field shows its caret (-1: none); drawing only.
    int caretIndex = -1;

    Text() { color = {0.196f, 0.196f, 0.196f, 1}; }

    std::string TypeName() const override { return "Text"; }

    /// One text command in the rectangle's screen bounds, font and outline scaled to pixels;
    /// nothing for an empty or transparent text.
    void Draw(DrawList& out, const DrawContext& context) override;
};

} // namespace capy
