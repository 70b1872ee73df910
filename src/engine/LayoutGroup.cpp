/*
 * Lines up child rectangles along x or y inside the group's own rectangle. LayoutChildren picks
 * the children and Preferred adds up their sizes; Arrange turns the spare room and the alignment
 * into a starting edge, then steps a cursor from child to child. Positions are measured from the
 * lower-left corner with y going up, so a vertical group moves its cursor downwards.
 */
#include "engine/LayoutGroup.h"

#include "engine/Reflect.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace capy {

namespace {
// 0 for left/bottom, 0.5 for centre, 1 for right/top.
float AlignX(TextAlign a) {
    switch (a) {
    case TextAlign::UpperLeft:
    case TextAlign::MiddleLeft:
    case TextAlign::LowerLeft: return 0;
    case TextAlign::UpperCenter:
    case TextAlign::MiddleCenter:
    case TextAlign::LowerCenter: return 0.5f;
    default: return 1;
    }
}
float AlignY(TextAlign a) {
    switch (a) {
    case TextAlign::LowerLeft:
    case TextAlign::LowerCenter:
    case TextAlign::LowerRight: return 0;
    case TextAlign::MiddleLeft:
    case TextAlign::MiddleCenter:
    case TextAlign::MiddleRight: return 0.5f;
    default: return 1;
    }
}
} // namespace

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    const Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        const GameObject& child = t.GetChild(i)->gameObject();
        // An object waiting to be destroyed can still be among the children and would otherwise
        // keep its place in the row.
        if (!child.activeSelf() || child.IsPendingDestroy()) continue;
        if (RectTransform* rt = child.GetComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}

Vec2 LayoutGroup::Preferred(bool horizontal) const {
    float main = 0, cross = 0;
    const auto children = LayoutChildren();
    for (const RectTransform* c : children) {
        const Vec2 s = c->sizeDelta; // children are point-anchored once arranged
        main += horizontal ? s.x : s.y;
        cross = std::max(cross, horizontal ? s.y : s.x);
    }
    // There is one gap fewer than children; the test also keeps the unsigned subtraction from
    // wrapping when there are none.
    if (children.size() > 1) main += spacing * static_cast<float>(children.size() - 1);
    const float padX = padding.left + padding.right, padY = padding.top + padding.bottom;
    // Sizes 30x10 and 50x20 with spacing 5 and padding 2 on every side give 89x24 horizontally.
    return horizontal ? Vec2{main + padX, cross + padY} : Vec2{cross + padX, main + padY};
}

void LayoutGroup::Arrange(bool horizontal) {
    const RectTransform* own = gameObject().GetComponent<RectTransform>();
    if (!own) return;
    const Rect r = own->rect();
    const auto children = LayoutChildren();
    const Vec2 content = Preferred(horizontal);
    const float innerW = r.width - padding.left - padding.right;
    const float innerH = r.height - padding.top - padding.bottom;
    const float ax = AlignX(childAlignment), ay = AlignY(childAlignment);
    // Padding comes off again to compare like with like. With innerW 100, usedW 60 and centre
    // alignment, a row starts 20 past the left padding. If the children do not fit, the spare room
    // is negative and a centred row sticks out equally at both ends.
    const float usedW = content.x - padding.left - padding.right;
    const float usedH = content.y - padding.top - padding.bottom;
    // Running edge along the main axis: left edge going right, or top edge going down.
    float cursor =
        horizontal ? padding.left + (innerW - usedW) * ax : r.height - padding.top - (innerH - usedH) * (1 - ay);
    for (RectTransform* c : children) {
        // Must precede the placement below, which is measured from the group's lower-left corner.
        c->SetAnchors({0, 0});
        const Vec2 s = c->sizeDelta;
        float left, bottom;
        if (horizontal) {
            left = cursor;
            bottom = padding.bottom + (innerH - s.y) * ay;
            cursor += s.x + spacing;
        } else {
            left = padding.left + (innerW - s.x) * ax;
            // The cursor is the child's top edge here, so its height comes off to find the bottom.
            bottom = cursor - s.y;
            cursor -= s.y + spacing;
        }
        // anchoredPosition places the pivot, not the corner: a child 40 wide at left 10 with
        // pivot.x 0.5 gets x 30.
        c->anchoredPosition = {left + s.x * c->pivot.x, bottom + s.y * c->pivot.y};
    }
}

void LayoutGroup::Reflect(Reflector& r) {
    r.Field("padding", padding);
    r.Field("spacing", spacing);
    r.Field("childAlignment", childAlignment);
}

} // namespace capy
