/*
 * Draws a panel with a rectangular, optionally rounded hole and lets touches through that hole.
 * HoleRect gives the hole in the panel's local space, from a linked RectTransform or from
 * holePosition and holeSize, and Radius limits its rounding. HitTest and Draw both build on these
 * two, so a change to either moves the visible and the touchable opening together. An empty
 * rectangle means no hole: the whole panel is drawn and blocks.
 */
#include "engine/HoleMask.h"

#include "engine/Reflect.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace capy {

namespace {
float Radius(const Rect& hole, float cornerRadius) {
    // Half the shorter side is the limit, so that opposite arcs cannot overlap: a 100 by 40 hole
    // with a corner radius of 30 gets 20. A negative radius becomes 0.
    return std::max(0.0f, std::min({cornerRadius, hole.width / 2, hole.height / 2}));
}
} // namespace

Rect HoleMask::HoleRect() const {
    if (hole) {
        const RectTransform* h = hole.get();
        // An inactive linked object closes the hole; it does not fall back to holeSize.
        if (!h->gameObject().activeInHierarchy()) return {};
        // The hole's corners brought into this panel's space; the bounds if it is turned.
        const auto corners = h->LaidOutCorners();
        const Transform& t = transform();
        Vec2 lo = t.InverseTransformPoint(corners[0]).xy(), hi = lo;
        for (const Vec3& c : corners) {
            const Vec2 p = t.InverseTransformPoint(c).xy();
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    if (holeSize.x <= 0 || holeSize.y <= 0) return {};
    // holePosition is the centre: position (10, 0) and size (40, 20) give a rectangle starting at
    // (-10, -10).
    return {holePosition.x - holeSize.x / 2, holePosition.y - holeSize.y / 2, holeSize.x, holeSize.y};
}

bool HoleMask::SetAnimatedFloat(const std::string& property, float value) {
    // Animating the size shows only while no `hole` is linked, because HoleRect reads holeSize
    // only then.
    if (property == "holeWidth") holeSize.x = value;
    else if (property == "holeHeight") holeSize.y = value;
    else return Graphic::SetAnimatedFloat(property, value);
    return true;
}

std::optional<float> HoleMask::GetAnimatedFloat(const std::string& property) const {
    if (property == "holeWidth") return holeSize.x;
    if (property == "holeHeight") return holeSize.y;
    return Graphic::GetAnimatedFloat(property);
}

bool HoleMask::HitTest(Vec2 screen) const {
    if (!Graphic::HitTest(screen)) return false;
    const Rect h = HoleRect();
    if (h.width <= 0 || h.height <= 0) return true;
    const Vec2 p = transform().InverseTransformPoint(screen).xy();
    if (!h.Contains(p)) return true;
    // Inside the hole's rectangle: dark only in a rounded corner's outer part.
    const float r = Radius(h, cornerRadius);
    if (r <= 0) return false;
    // Clamping finds the nearest point of the hole's inner rectangle, which is an arc centre only
    // near a corner. In a 100 by 100 hole at the origin with radius 20, (2, 2) clamps to (20, 20),
    // about 25.5 away, and blocks; (50, 2) clamps to (50, 20), 18 away, and passes.
    const float cx = std::clamp(p.x, h.x + r, h.x + h.width - r);
    const float cy = std::clamp(p.y, h.y + r, h.y + h.height - r);
    return Vec2::Distance(p, {cx, cy}) > r;
}

void HoleMask::Draw(DrawList& out, const DrawContext& context) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Color tint = DrawColor(context.alpha);
    // Only drawing stops for a clear panel; HitTest does not look at the colour and still blocks.
    if (tint.a <= 0) return;
    const Rect panel = rt->rect();
    if (panel.width <= 0 || panel.height <= 0) return;
    const Transform& t = transform();
    DrawCommand c = MakeCommand(DrawCommand::Kind::Mesh, context);
    c.color = tint;
    auto vertex = [&](float x, float y) {
        c.vertices.push_back(
            {t.TransformPoint({x, y}).xy(), {(x - panel.x) / panel.width, (y - panel.y) / panel.height}, tint});
        return static_cast<int>(c.vertices.size()) - 1;
    };
    auto quad = [&](float x0, float y0, float x1, float y1) {
        // Drops bands with no area, as when the hole touches or passes a panel edge.
        if (x1 - x0 <= 0 || y1 - y0 <= 0) return;
        const int a = vertex(x0, y0), b = vertex(x1, y0), d = vertex(x1, y1), e = vertex(x0, y1);
        c.indices.insert(c.indices.end(), {a, b, d, a, d, e});
    };

    const float px0 = panel.x, py0 = panel.y, px1 = panel.x + panel.width, py1 = panel.y + panel.height;
    const Rect h = HoleRect();
    if (h.width <= 0 || h.height <= 0) {
        quad(px0, py0, px1, py1);
    } else {
        // The hole cut to the panel; four bands around it.
        const float hx0 = std::clamp(h.x, px0, px1), hx1 = std::clamp(h.x + h.width, px0, px1);
        const float hy0 = std::clamp(h.y, py0, py1), hy1 = std::clamp(h.y + h.height, py0, py1);
        // The first two bands take the full width and the other two only the hole's height, so
        // none overlap and a translucent panel is not darkened twice. For a panel of 0 to 100 and
        // a hole of 30 to 70 by 40 to 60, the side bands span x 0 to 30 and 70 to 100 between y 40
        // and 60.
        quad(px0, py0, px1, hy0);
        quad(px0, hy1, px1, py1);
        quad(px0, hy0, hx0, hy1);
        quad(hx1, hy0, px1, hy1);
        // Rounded corners: fans from each corner of the hole over the part outside the arc.
        if (const float r = Radius(h, cornerRadius); r > 0) {
            const float xs[2] = {h.x, h.x + h.width}, ys[2] = {h.y, h.y + h.height};
            for (int k = 0; k < 4; ++k) {
                const int ix = (k == 1 || k == 2) ? 1 : 0, iy = k >= 2 ? 1 : 0;
                const float cornerX = xs[ix], cornerY = ys[iy];
                if (cornerX < px0 || cornerX > px1 || cornerY < py0 || cornerY > py1) continue;
                // These signs point from the corner into the hole, so one formula serves all four
                // corners. For a low corner at (0, 0) with radius 20, the centre is (20, 20) and
                // the arc runs from (0, 20) to (20, 0).
                const float sx = ix ? -1.0f : 1.0f, sy = iy ? -1.0f : 1.0f;
                const float cx = cornerX + sx * r, cy = cornerY + sy * r;
                const int corner = vertex(cornerX, cornerY);
                int prev = -1;
                for (int i = 0; i <= CORNER_SEGMENTS; ++i) {
                    const float a = static_cast<float>(i) / CORNER_SEGMENTS * 90.0f * DEG2RAD;
                    const int v = vertex(cx - sx * r * std::cos(a), cy - sy * r * std::sin(a));
                    // Each triangle joins the corner to two neighbouring arc points, so the first
                    // point only sets `prev`.
                    if (prev >= 0) c.indices.insert(c.indices.end(), {corner, prev, v});
                    prev = v;
                }
            }
        }
    }
    // Nothing is left to draw when the hole covers the whole panel and no fan was added.
    if (c.indices.empty()) return;
    // The corner fans may reach past a panel edge the hole runs over; clip to the panel.
    if (std::fabs(t.eulerZ()) < 1e-3f) {
        // Corners 0 and 2 lie opposite each other, so their difference is the panel's size on
        // screen. An upright clip rectangle matches the panel only while it is not turned, hence
        // the angle test.
        const auto corners = rt->LaidOutCorners();
        c.clip = {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    }
    out.Add(std::move(c));
}

void HoleMask::Reflect(Reflector& r) {
    Graphic::Reflect(r);
    r.Field("hole", hole, Reflector::eOptional);
    r.Field("holePosition", holePosition);
    r.Field("holeSize", holeSize);
    r.Field("cornerRadius", cornerRadius);
}

} // namespace capy
