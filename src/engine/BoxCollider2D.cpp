/*
 * Builds the box's world outline from its local corners, with the edge radius kept apart as a
 * rounding distance.
 */
#include "engine/BoxCollider2D.h"

#include "engine/Reflect.h"
#include <cmath>

namespace capy {

// Bounds the distance from the local origin: size 6 by 8 with edge radius 1 and no offset gives 5
// + 1 = 6.
float BoxCollider2D::LocalReach() const {
    return offset.Length() + Vec2{size.x / 2, size.y / 2}.Length() + std::fabs(edgeRadius);
}

std::optional<ConvexShape2D> BoxCollider2D::WorldShape() const {
    const WorldFrame f = Frame();
    const float hx = std::fabs(size.x) / 2, hy = std::fabs(size.y) / 2;
    ConvexShape2D s;
    s.points[0] = f.Apply({-hx, -hy});
    s.points[1] = f.Apply({hx, -hy});
    s.points[2] = f.Apply({hx, hy});
    s.points[3] = f.Apply({-hx, hy});
    s.count = 4;
    s.radius = std::fabs(edgeRadius) * RoundScale();
    return s;
}

void BoxCollider2D::Reflect(Reflector& r) {
    r.Field("offset", offset);
    r.Field("size", size);
    r.Field("edgeRadius", edgeRadius);
}

} // namespace capy
