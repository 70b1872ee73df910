/*
 * Finds the black quads that darken the whole frame and turns them into colour factors for the
 * commands beneath. Compute asks IsDim about each command, from the last drawn to the first, so
 * the list must already be in drawing order.
 */
#include "engine/DimFold.h"

#include <algorithm>
#include <cmath>

namespace capy {

namespace {
// Half a pixel: a backdrop sized from the canvas may miss the frame's edge by rounding.
constexpr float EDGE = 0.5f;
constexpr float STRAIGHT = 1e-3f;

bool Covers(const Rect& r, float width, float height) {
    return r.x <= EDGE && r.y <= EDGE && r.x + r.width >= width - EDGE && r.y + r.height >= height - EDGE;
}
} // namespace

bool DimFold::IsDim(const DrawCommand& c, float width, float height, float& alpha) {
    if (c.kind != DrawCommand::Kind::Sprite || !c.sprite.empty() || !c.border.IsZero()) return false;
    if (c.color.r != 0 || c.color.g != 0 || c.color.b != 0 || c.color.a <= 0) return false;
    // A clip with zero width or height counts as no clip.
    if (c.clip.width > 0 && c.clip.height > 0 && !Covers(c.clip, width, height)) return false;
    const Vec2 ex = c.corners[1] - c.corners[0], ey = c.corners[3] - c.corners[0];
    // Both edges must run along the axes, so a quad turned by 90 degrees is refused too.
    if (std::fabs(ex.y) > STRAIGHT || std::fabs(ey.x) > STRAIGHT) return false;
    // Taking the minimum and maximum lets a mirrored quad qualify.
    const float x0 = std::min(c.corners[0].x, c.corners[1].x), x1 = std::max(c.corners[0].x, c.corners[1].x);
    const float y0 = std::min(c.corners[0].y, c.corners[3].y), y1 = std::max(c.corners[0].y, c.corners[3].y);
    if (!Covers({x0, y0, x1 - x0, y1 - y0}, width, height)) return false;
    alpha = std::min(c.color.a, 1.0f);
    return true;
}

void DimFold::Compute(const DrawList& frame, float width, float height) {
    const auto& commands = frame.commands();
    shade.assign(commands.size(), 1.0f);
    // With four commands and dims of alpha 0.2 at index 1 and 0.5 at index 3, shade becomes 0.4,
    // SKIP, 0.5, SKIP and clear ends at 0.4.
    float factor = 1;
    // From the top down: each dim darkens everything before it.
    for (std::size_t i = commands.size(); i-- > 0;) {
        float alpha = 0;
        if (IsDim(commands[i], width, height, alpha)) {
            shade[i] = SKIP;
            factor *= 1 - alpha;
        } else {
            shade[i] = factor;
        }
    }
    clear = factor;
}

} // namespace capy
