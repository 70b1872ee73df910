/*
 * Turns an image's sprite, colour and fill settings into at most one draw command per Draw call.
 * The rectangle is shaped in local space first, by aspect and then by linear fill, and only
 * afterwards are its corners put through the object's transform, so rotation and scale act on the
 * finished shape. Radial fills branch off to a triangle mesh, while the other forms become a
 * sprite command.
 */
#include "engine/Image.h"

#include "engine/Reflect.h"

#include "engine/GameObject.h"
#include "engine/ImageGeometry.h"
#include "engine/RectTransform.h"
#include "engine/SpriteCatalog.h"

namespace capy {

namespace {
// A zero size stands for an empty path or a sprite not found; FitAspect then keeps its rectangle
// and SetNativeSize does nothing.
Vec2 SpriteSize(const std::string& path) {
    if (path.empty()) return {};
    const SpriteInfo& info = SpriteCatalog::Get(path);
    return info.found ? info.size : Vec2{};
}
} // namespace

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    const Vec2 size = SpriteSize(sprite);
    if (!rt || size.x <= 0 || size.y <= 0) return;
    // A multiplier of zero or less counts as 1, which avoids dividing by zero. With 2, a 200x100
    // sprite gets a 100x50 rectangle.
    const float m = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1;
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = size / m;
}

bool Image::SetAnimatedFloat(const std::string& property, float value) {
    if (property == "fillAmount") {
        // Going through the setter clamps a tween that overshoots: 1.2 is stored as 1.
        SetFillAmount(value);
        return true;
    }
    return Graphic::SetAnimatedFloat(property, value);
}

std::optional<float> Image::GetAnimatedFloat(const std::string& property) const {
    if (property == "fillAmount") return fillAmount;
    return Graphic::GetAnimatedFloat(property);
}

void Image::Draw(DrawList& out, const DrawContext& context) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Color tint = DrawColor(context.alpha);
    if (tint.a <= 0) return;
    Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return;
    // Sliced images skip this because their borders let them stretch to the whole rectangle.
    if (preserveAspect && type != eType::Sliced) r = ImageGeometry::FitAspect(r, SpriteSize(sprite), rt->pivot);

    Rect uv{0, 0, 1, 1};
    if (type == eType::Filled) {
        if (fillAmount <= 0) return;
        if (fillMethod == eFillMethod::Radial360) {
            DrawRadial(out, context, r, tint);
            return;
        }
        uv = ImageGeometry::LinearFill(fillMethod == eFillMethod::Horizontal, fillOrigin, fillAmount);
        // Cropping the rectangle and the uv by the same fractions uncovers the picture instead of
        // squeezing it. Horizontal, origin 1, amount 0.25 gives uv.x 0.75 and width 0.25, so x
        // -100, width 200 becomes x 50, width 50.
        r = {r.x + uv.x * r.width, r.y + uv.y * r.height, uv.width * r.width, uv.height * r.height};
    }

    const Transform& t = transform();
    DrawCommand c = MakeCommand(DrawCommand::Kind::Sprite, context);
    c.settle = t.SettleFactor();
    c.sprite = sprite;
    c.color = tint;
    c.uv = uv;
    c.corners = {t.TransformPoint({r.x, r.y}).xy(), t.TransformPoint({r.x + r.width, r.y}).xy(),
                 t.TransformPoint({r.x + r.width, r.y + r.height}).xy(), t.TransformPoint({r.x, r.y + r.height}).xy()};
    if (type == eType::Sliced && !sprite.empty()) {
        const SpriteInfo& info = SpriteCatalog::Get(sprite);
        if (info.found && !info.border.IsZero()) {
            const float m = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1;
            c.border = info.border;
            // World scale 2 with multiplier 4 gives 0.5.
            c.borderScale = t.lossyScale().x / m;
        }
    }
    out.Add(std::move(c));
}

void Image::DrawRadial(DrawList& out, const DrawContext& context, const Rect& r, Color tint) {
    const auto poly = ImageGeometry::RadialFill(fillAmount, fillOrigin, fillClockwise);
    if (poly.size() < 3) return;
    const Transform& t = transform();
    DrawCommand c = MakeCommand(DrawCommand::Kind::Mesh, context);
    c.sprite = sprite;
    c.color = tint;
    // Each point serves twice: scaled into the rectangle as a position, and unchanged as the uv.
    for (const Vec2& p : poly)
        c.vertices.push_back({t.TransformPoint({r.x + p.x * r.width, r.y + p.y * r.height}).xy(), p, tint});
    // A fan around point 0, the centre: five points give (0,1,2), (0,2,3), (0,3,4).
    for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i) c.indices.insert(c.indices.end(), {0, i, i + 1});
    out.Add(std::move(c));
}

// The inspector's JSON lists reflected fields, so a field not registered here won't appear there.
void Image::Reflect(Reflector& r) {
    Graphic::Reflect(r);
    r.Field("sprite", sprite);
    r.Field("type", type);
    r.Field("fillMethod", fillMethod);
    r.Field("fillOrigin", fillOrigin);
    r.Field("fillClockwise", fillClockwise);
    r.Field("fillAmount", fillAmount);
    r.Field("preserveAspect", preserveAspect);
    r.Field("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier);
}

} // namespace capy
