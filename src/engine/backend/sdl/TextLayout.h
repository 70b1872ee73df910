#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Math.h"

namespace capy::backend {

/// Font measurements the layout needs, in pixels, for a font size in whole pixels.
struct FontMetrics {
    std::function<float(const std::string& text, int fontSize, bool bold)> width;
    std::function<float(int fontSize, bool bold)> lineHeight;
};

/// Lines of a text laid out for a box: the font size chosen and each line's top-left corner
/// in screen pixels (origin bottom-left, so a line's top is its highest y).
struct TextBlock {
    struct Line {
        std::string text;
        float width = 0;
        Vec2 topLeft;
    };
    int fontSize = 0;
    float lineHeight = 0;
    Vec2 size; // width of the widest line, height of all lines
    std::vector<Line> lines;
};

/// Word wrapping, best fit and alignment of text commands, apart from any font library.
class TextLayout {
public:
    /// Breaks `text` into lines: at each '\n', and between words (then inside a word too long
    /// for a line on its own) where a line would grow past `maxWidth`; 0 means no wrapping.
    static std::vector<std::string> Wrap(const std::string& text, float maxWidth,
                                         const std::function<float(const std::string&)>& width);
    /// The widest line and the total height at `fontSize`.
    static Vec2 Measure(const std::string& text, int fontSize, bool bold, float wrapWidth, const FontMetrics& metrics);
    /// Lays out a Text command in its box: wrapped to the box width when `wrap`, shrunk (to
    /// half the size at most) until it fits when `bestFit`, aligned by `align`.
    static TextBlock Layout(const DrawCommand& command, const FontMetrics& metrics);
};

} // namespace capy::backend
