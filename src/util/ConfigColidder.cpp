/*
 * Rewrites a collider's points in place by one chosen edit, working on a copy and assigning the
 * whole path back at the end.
 */
#include "util/ConfigColidder.h"

#include "engine/PolygonCollider2D.h"
#include "engine/Reflect.h"

namespace capy {

void ConfigColidder::Reflect(Reflector& r) {
    r.Field("polygonCollider", polygonCollider, Reflector::eOptional);
    r.Field("eTypeConfigPolygonCollider", eTypeConfigPolygonCollider);
    r.Field("diff", diff);
    r.Field("ratio", ratio);
    r.Field("index", index);
}

// Edits accumulate because each call starts from the current points: Ratio with 2 applied twice
// scales by 4, while FlipX applied twice restores the path.
void ConfigColidder::Apply() {
    if (!polygonCollider || index != 0) return;
    std::vector<Vec2> points = polygonCollider->points;
    for (Vec2& p : points) {
        switch (eTypeConfigPolygonCollider) {
        case capy::eTypeConfigPolygonCollider::Add: p = p + diff; break;
        case capy::eTypeConfigPolygonCollider::Ratio: p = p * ratio; break;
        case capy::eTypeConfigPolygonCollider::FlipX: p.x = -p.x; break;
        }
    }
    polygonCollider->points = std::move(points);
}

} // namespace capy
