/*
 * Breaks text into lines and places them in a box whose y axis points up. Wrap splits at newlines
 * and hands each paragraph to WrapParagraph, which fills lines word by word and leaves overlong
 * words to BreakWord. Layout uses Measure to try font sizes, then wraps once more at the chosen
 * one. Widths come from the caller's metrics, so measuring and placing agree.
 */
#include "engine/backend/sdl/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace capy::backend {

namespace {
// Byte length of the UTF-8 sequence starting at `s[i]`.
std::size_t CharLength(const std::string& s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length: 0xE2 >> 4 is 0xE, so 3. A stray byte counts as 1, which
    // keeps callers moving forward.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the string stays within it.
    return std::min(n, s.size() - i);
}

// Splits one word that is wider than a line on its own, character by character.
void BreakWord(const std::string& word, float maxWidth, const std::function<float(const std::string&)>& width,
               std::vector<std::string>& out, std::string& line) {
    for (std::size_t i = 0; i < word.size();) {
        const std::size_t n = CharLength(word, i);
        std::string next = line + word.substr(i, n);
        // An empty line takes its character even when that alone is too wide; otherwise empty
        // lines would be pushed.
        if (!line.empty() && width(next) > maxWidth) {
            out.push_back(line);
            line = word.substr(i, n);
        } else {
            line = std::move(next);
        }
        i += n;
    }
}

void WrapParagraph(const std::string& para, float maxWidth, const std::function<float(const std::string&)>& width,
                   std::vector<std::string>& out) {
    std::string line;
    std::size_t i = 0;
    // The <= lets an empty paragraph through once, and gives a trailing space an empty last word.
    while (i <= para.size()) {
        std::size_t space = para.find(' ', i);
        if (space == std::string::npos) space = para.size();
        const std::string word = para.substr(i, space - i);
        const std::string joined = line.empty() ? word : line + " " + word;
        // An empty line takes the word without a joining space, so leading spaces vanish, while "a
        // b" keeps both of its spaces if it fits.
        if (line.empty() || width(joined) <= maxWidth) {
            line = joined;
        } else {
            out.push_back(line);
            line = word;
        }
        // Only a word standing alone can be too wide here. Its full pieces go out, and the
        // remainder stays open for the next words to join.
        if (width(line) > maxWidth && line == word) {
            std::string rest;
            BreakWord(word, maxWidth, width, out, rest);
            line = rest;
        }
        i = space + 1;
    }
    out.push_back(line);
}
} // namespace

std::vector<std::string> TextLayout::Wrap(const std::string& text, float maxWidth,
                                          const std::function<float(const std::string&)>& width) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        // Text with \r\n line ends leaves the \r on the paragraph.
        if (!para.empty() && para.back() == '\r') para.pop_back();
        // A width of 0 or less turns wrapping off; newlines still split, and empty text still
        // gives one empty line.
        if (maxWidth > 0) WrapParagraph(para, maxWidth, width, out);
        else out.push_back(para);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

Vec2 TextLayout::Measure(const std::string& text, int fontSize, bool bold, float wrapWidth, const FontMetrics& m) {
    const auto width = [&](const std::string& s) { return m.width(s, fontSize, bold); };
    const auto lines = Wrap(text, wrapWidth, width);
    float widest = 0;
    for (const auto& l : lines) widest = std::max(widest, width(l));
    return {widest, static_cast<float>(lines.size()) * m.lineHeight(fontSize, bold)};
}

TextBlock TextLayout::Layout(const DrawCommand& c, const FontMetrics& m) {
    const Rect& box = c.box;
    const float wrapWidth = c.wrap ? box.width : 0;
    const int full = std::max(1, static_cast<int>(std::lround(c.fontSize)));
    int size = full;
    if (c.bestFit) {
        const auto fits = [&](int s) {
            const Vec2 sz = Measure(c.text, s, c.bold, wrapWidth, m);
            // Half a pixel of slack keeps rounding in the metrics from rejecting a size that just
            // fits.
            return sz.x <= box.width + 0.5f && sz.y <= box.height + 0.5f;
        };
        if (!fits(full)) {
            // The largest size that fits, never below half the authored size.
            int lo = std::max(1, full / 2), hi = full - 1;
            // Binary search, relying on smaller sizes fitting whenever a larger one does. For 20
            // it starts with lo 10, hi 19 and tries 15. Rounding mid up makes lo = mid progress
            // when the two are neighbours. The lower bound is never tested, so it is used even
            // when nothing fits.
            while (lo < hi) {
                const int mid = (lo + hi + 1) / 2;
                if (fits(mid)) lo = mid;
                else hi = mid - 1;
            }
            size = lo;
        }
    }
    TextBlock block;
    block.fontSize = size;
    block.lineHeight = m.lineHeight(size, c.bold);
    const auto width = [&](const std::string& s) { return m.width(s, size, c.bold); };
    const auto lines = Wrap(c.text, wrapWidth, width);
    const float height = block.lineHeight * static_cast<float>(lines.size());
    float top;
    // `top` is the upper edge of the first line. Centred, a block 40 high in a box from 0 to 100
    // gets (100 + 40) / 2 = 70 and ends at 30.
    switch (c.align) {
    case TextAlign::UpperLeft:
    case TextAlign::UpperCenter:
    case TextAlign::UpperRight: top = box.y + box.height; break;
    case TextAlign::LowerLeft:
    case TextAlign::LowerCenter:
    case TextAlign::LowerRight: top = box.y + height; break;
    default: top = box.y + (box.height + height) / 2; break;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float w = width(lines[i]);
        float x;
        switch (c.align) {
        case TextAlign::UpperLeft:
        case TextAlign::MiddleLeft:
        case TextAlign::LowerLeft: x = box.x; break;
        case TextAlign::UpperRight:
        case TextAlign::MiddleRight:
        case TextAlign::LowerRight: x = box.x + box.width - w; break;
        default: x = box.x + (box.width - w) / 2; break;
        }
        // Each line is placed from the unrounded top, so rounding to whole pixels does not add up
        // down the block.
        block.lines.push_back(
            {lines[i], w, {std::round(x), std::round(top - block.lineHeight * static_cast<float>(i))}});
        block.size.x = std::max(block.size.x, w);
    }
    block.size.y = height;
    return block;
}

} // namespace capy::backend
