/*
 * Provides what canvas graphics share: animation of the colour channels by name, the final draw
 * colour and a hit test against the laid out rectangle.
 */
#include "engine/Graphic.h"

#include "engine/Reflect.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace capy {

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

namespace {
// Returns a pointer into the given colour, so the setter and the getter share one list of names.
float* ColorChannel(Color& c, const std::string& property) {
    if (property == "alpha" || property == "color.a") return &c.a;
    if (property == "color.r") return &c.r;
    if (property == "color.g") return &c.g;
    if (property == "color.b") return &c.b;
    return nullptr;
}
} // namespace

bool Graphic::SetAnimatedFloat(const std::string& property, float value) {
    float* channel = ColorChannel(color, property);
    if (!channel) return false;
    *channel = value;
    return true;
}

std::optional<float> Graphic::GetAnimatedFloat(const std::string& property) const {
    Color copy = color;
    if (const float* channel = ColorChannel(copy, property)) return *channel;
    return std::nullopt;
}

Color Graphic::DrawColor(float groupAlpha) const {
    // Fade and group alpha scale only the alpha: 0.8 with a tint alpha of 1, a fade of 0.5 and a
    // group alpha of 0.5 draws at 0.2.
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * fadeAlpha_ * groupAlpha};
}

bool Graphic::HitTest(Vec2 screen) const {
    const RectTransform* rt = rectTransform();
    return rt && QuadContains(rt->LaidOutCorners(), screen);
}

DrawCommand Graphic::MakeCommand(DrawCommand::Kind kind, const DrawContext& context) {
    DrawCommand c;
    c.kind = kind;
    c.layer = context.layer;
    c.order = context.order;
    return c;
}

bool Graphic::QuadContains(const std::array<Vec3, 4>& c, Vec2 p) {
    auto cross = [](Vec2 a, Vec2 b, Vec2 q) { return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x); };
    const float area = cross(c[0].xy(), c[1].xy(), c[2].xy()) + cross(c[0].xy(), c[2].xy(), c[3].xy());
    // Without this exit a quad shrunk to one point would count as hit, since every cross product
    // below is zero and none is negative.
    if (std::fabs(area) < 1e-6f) return false; // scaled to nothing: a popup at scale 0
    // The sign of the area gives the winding; multiplying by it makes inside positive for both
    // windings. A point exactly on an edge counts as inside.
    const float sign = area > 0 ? 1.0f : -1.0f;
    for (int i = 0; i < 4; ++i)
        if (sign * cross(c[i].xy(), c[(i + 1) % 4].xy(), p) < 0) return false;
    return true;
}

void Graphic::Reflect(Reflector& r) {
    r.Field("color", color);
    r.Field("raycastTarget", raycastTarget);
}

} // namespace capy
