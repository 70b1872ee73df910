/*
 * Turns a label into one text command for the draw list and exposes its fields to the reflector.
 * Draw drops labels that would show nothing, reduces the laid-out corners to an upright box, and
 * multiplies font and outline sizes by the world scale.
 */
#include "engine/Text.h"

#include "engine/Reflect.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace capy {

void Text::Draw(DrawList& out, const DrawContext& context) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    std::string shown = text;
    // Inserted before the empty check, so an empty text with its caret at 0 still draws "|". An
    // index past the end is clamped and appends the caret.
    if (caretIndex >= 0) shown.insert(std::min(shown.size(), static_cast<std::size_t>(caretIndex)), "|");
    const Color tint = DrawColor(context.alpha);
    if (shown.empty() || tint.a <= 0) return;
    // Text is laid out upright: the box is the bounds of the corners, the size follows the scale.
    const auto c = rt->LaidOutCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec3& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // The absolute value keeps sizes positive for a label mirrored in y. A fontSize of 44 under a
    // scale of 0.5 is sent as 22.
    const float scale = std::fabs(transform().lossyScale().y);
    if (x1 - x0 <= 0 || y1 - y0 <= 0 || scale <= 0) return;

    DrawCommand cmd = MakeCommand(DrawCommand::Kind::Text, context);
    cmd.settle = transform().SettleFactor();
    cmd.text = std::move(shown);
    cmd.fontSize = fontSize * scale;
    cmd.color = tint;
    cmd.bold = bold;
    cmd.align = alignment;
    cmd.box = {x0, y0, x1 - x0, y1 - y0};
    cmd.bestFit = bestFit;
    cmd.wrap = wrap;
    if (outlineWidth > 0 && outlineColor.a > 0) {
        cmd.outlineColor = outlineColor;
        cmd.outlineWidth = outlineWidth * scale;
    }
    out.Add(std::move(cmd));
}

void Text::Reflect(Reflector& r) {
    Graphic::Reflect(r);
    r.Field("text", text);
    r.Field("fontSize", fontSize);
    r.Field("alignment", alignment);
    r.Field("bold", bold);
    r.Field("bestFit", bestFit);
    r.Field("wrap", wrap);
    r.Field("outlineColor", outlineColor);
    r.Field("outlineWidth", outlineWidth);
}

} // namespace capy
