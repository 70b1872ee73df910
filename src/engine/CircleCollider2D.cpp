/*
 * Describes the circle as a single transformed centre point with a scaled radius, so rotation
 * moves an offset centre but leaves the shape unchanged.
 */
#include "engine/CircleCollider2D.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Reflect.h"

namespace capy {

std::optional<ConvexShape2D> CircleCollider2D::WorldShape() const {
    ConvexShape2D s;
    s.points[0] = transform().TransformPoint(offset).xy();
    s.count = 1;
    s.radius = std::fabs(radius) * RoundScale();
    return s;
}

void CircleCollider2D::Reflect(Reflector& r) {
    r.Field("offset", offset);
    r.Field("radius", radius);
}

} // namespace capy
