#include "engine/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Physics2D.h"

namespace capy {

Collider2D::~Collider2D() {
    if (registry_) registry_->Unregister(*this);
}

void Collider2D::OnEnable() {
    if (!registry_ && Engine::HasCurrent()) Engine::Current().Service<Physics2D>().Register(*this);
}

void Collider2D::OnDisable() {
    if (registry_) registry_->Unregister(*this);
}

Collider2D::WorldFrame Collider2D::Frame() const {
    const Transform& t = transform();
    const Vec2 o = t.TransformPoint(offset).xy();
    // Mapping the two unit axes keeps whatever skew non-uniform parents introduce.
    return {o, t.TransformPoint(Vec2{offset.x + 1, offset.y}).xy() - o,
            t.TransformPoint(Vec2{offset.x, offset.y + 1}).xy() - o};
}

BoundingCircle2D Collider2D::WorldBounds() const {
    // No level of the chain stretches anything by more than its larger scale factor.
    float stretch = 1;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const Vec3 s = t->localScale();
        stretch *= std::max(std::fabs(s.x), std::fabs(s.y));
    }
    return {transform().position().xy(), LocalReach() * stretch};
}

float Collider2D::RoundScale() const {
    const Vec3 s = transform().lossyScale();
    return std::max(std::fabs(s.x), std::fabs(s.y));
}

} // namespace capy
