/*
 * Places a sprite's rectangle and queues it as a draw command. The corners pass from local to
 * world to screen space in one fixed order, bottom-left first and then around, which
 * SpriteGeometry relies on to find the edges. The sprite's size, pivot and border come from
 * SpriteCatalog, and animated properties act directly on the tint.
 */
#include "engine/SpriteRenderer.h"

#include "engine/Reflect.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/SpriteCatalog.h"

namespace capy {

std::optional<std::array<Vec3, 4>> SpriteRenderer::LocalCorners() const {
    if (sprite.empty()) return std::nullopt;
    const SpriteInfo& info = SpriteCatalog::Get(sprite);
    if (!info.found) return std::nullopt;
    // A simple 64 × 32 sprite spans 0.64 × 0.32 units, and a centred pivot puts its left edge at
    // -0.32. A sliced one takes its extent from `size`, whatever the file measures.
    const Vec2 extent = drawMode == eSpriteDrawMode::Sliced ? size : info.size / SpriteCatalog::PIXELS_PER_UNIT;
    const float left = -info.pivot.x * extent.x, bottom = -info.pivot.y * extent.y;
    const float right = left + extent.x, top = bottom + extent.y;
    // Mirroring about the pivot keeps each corner paired with its own texture corner.
    const float fx = flipX ? -1.0f : 1.0f, fy = flipY ? -1.0f : 1.0f;
    // With an off-centre pivot a flip also moves the rectangle: one from 0 to 2 then spans 0 to
    // -2.
    return std::array<Vec3, 4>{Vec3{left * fx, bottom * fy, 0}, Vec3{right * fx, bottom * fy, 0},
                               Vec3{right * fx, top * fy, 0}, Vec3{left * fx, top * fy, 0}};
}

std::optional<std::array<Vec3, 4>> SpriteRenderer::WorldCorners() const {
    auto local = LocalCorners();
    if (!local) return std::nullopt;
    const Transform& t = transform();
    for (Vec3& p : *local) p = t.TransformPoint(p);
    return local;
}

namespace {
// The colour channel an animated property names, const or not as the colour is.
template <class C>
auto ChannelOf(C& color, const std::string& property) -> decltype(&color.a) {
    // A name not listed here gives null, which the setter reports as false and the getter as no
    // value.
    if (property == "alpha" || property == "color.a") return &color.a;
    if (property == "color.r") return &color.r;
    if (property == "color.g") return &color.g;
    if (property == "color.b") return &color.b;
    return nullptr;
}
} // namespace

bool SpriteRenderer::SetAnimatedFloat(const std::string& property, float value) {
    float* channel = ChannelOf(color, property);
    if (channel) *channel = value;
    return channel != nullptr;
}

std::optional<float> SpriteRenderer::GetAnimatedFloat(const std::string& property) const {
    const float* channel = ChannelOf(color, property);
    return channel ? std::optional<float>(*channel) : std::nullopt;
}

void SpriteRenderer::DrawWorld(const WorldDrawContext& context) {
    auto corners = WorldCorners();
    // A fully transparent sprite queues no command.
    if (!corners || color.a <= 0) return;
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Sprite;
    cmd.layer = 0;
    cmd.order = context.SortOrder(sortingOrder);
    cmd.sprite = sprite;
    cmd.color = color;
    // Only the screen position is kept; draw order comes from the sorting order set above.
    for (int i = 0; i < 4; ++i) cmd.corners[i] = context.camera.WorldToScreenPoint((*corners)[i]).xy();
    if (drawMode == eSpriteDrawMode::Sliced) {
        const Vec3 s = transform().lossyScale();
        // One scale serves both axes so the borders are not distorted, and the smaller keeps them
        // from outgrowing the short side. Mirrored objects have negative scales, hence fabs.
        const float scale = std::min(std::fabs(s.x), std::fabs(s.y));
        cmd.border = SpriteCatalog::Get(sprite).border;
        // At 50 screen pixels per unit and an object scale of 2 × 3 this is 50 * 2 / 100 = 1
        // screen pixel per sprite pixel.
        cmd.borderScale = context.camera.pixelsPerUnit() * scale / SpriteCatalog::PIXELS_PER_UNIT;
    }
    context.list.Add(std::move(cmd));
}

void SpriteRenderer::Reflect(Reflector& r) {
    r.Field("sprite", sprite);
    r.Field("color", color);
    r.Field("sortingOrder", sortingOrder);
    r.Field("flipX", flipX);
    r.Field("flipY", flipY);
    r.Field("drawMode", drawMode);
    r.Field("size", size);
}

} // namespace capy
