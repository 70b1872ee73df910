#include "engine/Graphic.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace capy {

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

bool Graphic::SetAnimatedFloat(const std::string& property, float value) {
    if (property != "alpha") return false;
    color.a = value;
    return true;
}

Color Graphic::DrawColor(float groupAlpha) const {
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
    if (std::fabs(area) < 1e-6f) return false;  // scaled to nothing: a popup at scale 0
    const float sign = area > 0 ? 1.0f : -1.0f;
    for (int i = 0; i < 4; ++i)
        if (sign * cross(c[i].xy(), c[(i + 1) % 4].xy(), p) < 0) return false;
    return true;
}

} // namespace capy
