/*
 * Works out rectangles from anchors, pivot and size, and writes the resulting positions into the
 * transforms. Sizes are not cached: size() climbs the parent rectangles on each call. Positions
 * are brought up to date by Refresh, which lays out the chain from the topmost rectangle down to
 * this one. GetWorldCorners, ScreenRect and ScreenToLocal refresh first, whereas LaidOutCorners
 * uses the positions the last pass left.
 */
#include "engine/RectTransform.h"

#include "engine/Reflect.h"

#include <algorithm>
#include <type_traits>
#include <vector>

#include "engine/Canvas.h"
#include "engine/ContentSizeFitter.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LayoutGroup.h"

namespace capy {

// Moves the minimum edges and leaves the maximum ones in place. With pivot 0.5 and an offset of
// 10, the size loses 10 and the pivot moves up by 5, so the far edge stays put.
void RectTransform::SetOffsetMin(Vec2 value) {
    const Vec2 offset = value - offsetMin();
    sizeDelta = sizeDelta - offset;
    anchoredPosition = anchoredPosition + Vec2{offset.x * (1 - pivot.x), offset.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMax(Vec2 value) {
    const Vec2 offset = value - offsetMax();
    sizeDelta = sizeDelta + offset;
    // The pivot takes its share of the growth, so the minimum edges stay: with pivot 0.5, growing
    // by 10 moves it by 5.
    anchoredPosition = anchoredPosition + Vec2{offset.x * pivot.x, offset.y * pivot.y};
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {};
    anchoredPosition = {};
}

// Looks at the direct parent alone, so a plain object in between ends the chain and its child
// counts as topmost.
RectTransform* RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Vec2 RectTransform::size() const {
    const RectTransform* parent = parentRect();
    const Vec2 parentSize = parent ? parent->size() : Vec2{};
    // A parent 200 wide, anchors 0.25 to 0.75 and a sizeDelta of 20 give 100 + 20 = 120. With no
    // parent rectangle, sizeDelta is the whole size.
    return {parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Rect RectTransform::rect() const {
    const Vec2 s = size();
    // The pivot is the origin: a width of 100 with pivot 0.25 runs from -25 to 75.
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void RectTransform::SetSizeWithCurrentAnchors(eAxis axis, float value) {
    const RectTransform* parent = parentRect();
    const Vec2 parentSize = parent ? parent->size() : Vec2{};
    // Solves size() for sizeDelta: 150 wanted in a parent 200 wide with anchors 0 to 0.5 gives 50.
    if (axis == eAxis::Horizontal) sizeDelta.x = value - parentSize.x * (anchorMax.x - anchorMin.x);
    else sizeDelta.y = value - parentSize.y * (anchorMax.y - anchorMin.y);
}

namespace {
// One lookup for both the setter and the const getter. An unknown name gives null, which they turn
// into false and nullopt.
template <class V>
auto* Member(V& self, const std::string& property) {
    using F = std::conditional_t<std::is_const_v<V>, const float, float>;
    F* out = nullptr;
    if (property == "anchoredPosition.x") out = &self.anchoredPosition.x;
    else if (property == "anchoredPosition.y") out = &self.anchoredPosition.y;
    else if (property == "sizeDelta.x") out = &self.sizeDelta.x;
    else if (property == "sizeDelta.y") out = &self.sizeDelta.y;
    return out;
}
} // namespace

// Changes the field alone; the transform follows at the next ApplyLayout.
bool RectTransform::SetAnimatedFloat(const std::string& property, float value) {
    float* field = Member(*this, property);
    if (!field) return false;
    *field = value;
    return true;
}

std::optional<float> RectTransform::GetAnimatedFloat(const std::string& property) const {
    if (const float* field = Member(*this, property)) return *field;
    return std::nullopt;
}

void RectTransform::ApplyLayout(const Rect& parent) {
    Vec3 local = transform().localPosition();
    // The pivot's place between the anchors, in the parent's space. A parent from -100 to 100 with
    // anchors 0 to 1 and pivot 0.5 gives 0.
    const float ax = parent.x + parent.width * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x);
    const float ay = parent.y + parent.height * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y);
    // Moved from outside since the last pass (a move tween, a re-parenting): keep the move.
    if (hasDriven_ && (local.x != driven_.x || local.y != driven_.y)) anchoredPosition = {local.x - ax, local.y - ay};
    local.x = ax + anchoredPosition.x;
    local.y = ay + anchoredPosition.y;
    transform().SetLocalPosition(local);
    // Remembers what this pass wrote, so that the next one can tell an outside move from its own.
    // After an outside move the local position wins over anchoredPosition.
    driven_ = local;
    hasDriven_ = true;
}

void RectTransform::Refresh() {
    // Collect the chain up to the topmost rectangle, then lay it out downwards.
    std::vector<RectTransform*> chain;
    for (RectTransform* r = this; r; r = r->parentRect()) chain.push_back(r);
    std::reverse(chain.begin(), chain.end());
    RectTransform* top = chain.front();
    if (Canvas* canvas = top->gameObject().GetComponent<Canvas>(); canvas && Engine::HasCurrent())
        canvas->ApplyRootLayout(Engine::Current().screen());
    else top->ApplyLayout({});
    // The order matters: the parent is fitted, then its group arranges the children, and its
    // rectangle is read last, so the child is placed in the parent as they left it. This object's
    // own fitter and group are not run.
    for (std::size_t i = 1; i < chain.size(); ++i) {
        RectTransform* parent = chain[i - 1];
        if (auto* fitter = parent->gameObject().GetComponent<ContentSizeFitter>();
            fitter && fitter->isActiveAndEnabled())
            fitter->Fit();
        if (LayoutGroup* group = parent->gameObject().GetComponent<LayoutGroup>(); group && group->isActiveAndEnabled())
            group->ArrangeChildren();
        chain[i]->ApplyLayout(parent->rect());
    }
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() {
    Refresh();
    return LaidOutCorners();
}

std::array<Vec3, 4> RectTransform::LaidOutCorners() const {
    const Rect r = rect();
    const Transform& t = transform();
    return {t.TransformPoint({r.x, r.y}), t.TransformPoint({r.x + r.width, r.y}),
            t.TransformPoint({r.x + r.width, r.y + r.height}), t.TransformPoint({r.x, r.y + r.height})};
}

// The upright box around the corners, so a rotated rectangle gives a larger one: a unit square
// turned by 45 degrees measures about 1.41 each way.
Rect RectTransform::ScreenRect() {
    const auto c = GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec3& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) {
    // The inverse transform reads positions that layout writes, so they must be current first.
    Refresh();
    return transform().InverseTransformPoint(screen).xy();
}

// driven_ and hasDriven_ are left out because ApplyLayout sets them again.
void RectTransform::Reflect(Reflector& r) {
    r.Field("anchorMin", anchorMin);
    r.Field("anchorMax", anchorMax);
    r.Field("pivot", pivot);
    r.Field("anchoredPosition", anchoredPosition);
    r.Field("sizeDelta", sizeDelta);
}

} // namespace capy
