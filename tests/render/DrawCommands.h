#pragma once
#include <string>

#include "engine/DrawList.h"

namespace capy::test {

/// A sprite drawn upright over `r`, tinted `color`.
inline DrawCommand Quad(const std::string& sprite, Rect r, Color color = Color::White()) {
    DrawCommand c;
    c.sprite = sprite;
    c.color = color;
    c.corners = {Vec2{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    return c;
}

} // namespace capy::test
