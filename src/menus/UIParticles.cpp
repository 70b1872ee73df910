/*
 * Draws the object's own particle effect on the interface by passing each particle's point through
 * the object's transform and keeping x and y; an absent or disabled effect draws nothing.
 */
#include "menus/UIParticles.h"

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Reflect.h"
#include "engine/Transform.h"

namespace capy {

void UIParticles::Reflect(Reflector& r) { Graphic::Reflect(r); }

void UIParticles::Draw(DrawList& out, const DrawContext& context) {
    const ParticleSystem* effect = gameObject().GetComponent<ParticleSystem>();
    if (!effect || !effect->enabled()) return;
    const Transform& t = transform();
    effect->AppendDraw(
        out, [&t](Vec3 p) { return t.TransformPoint(p).xy(); }, context.layer, context.order);
}

} // namespace capy
