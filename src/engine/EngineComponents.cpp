#include "engine/EngineComponents.h"

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/SpriteRenderer.h"
#include "engine/MeshRenderer.h"
#include "engine/AudioSource.h"
#include "engine/ParticleSystem.h"
#include "engine/BoxCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/ComponentRegistry.h"
#include "engine/PolygonCollider2D.h"
#include "engine/SkeletonAnimation.h"

namespace capy {

void RegisterEngineComponents(ComponentRegistry& registry) {
    registry.Register<CircleCollider2D>("CircleCollider2D");
    registry.Register<BoxCollider2D>("BoxCollider2D");
    registry.Register<PolygonCollider2D>("PolygonCollider2D");
    registry.Register<SkeletonAnimation>("SkeletonAnimation");
    registry.Register<Animator>("Animator");
    registry.Register<Camera>("Camera");
    registry.Register<SpriteRenderer>("SpriteRenderer");
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<AudioSource>("AudioSource");
    registry.Register<ParticleSystem>("ParticleSystem");
}

} // namespace capy
