#include "engine/EngineComponents.h"

#include "engine/ComponentRegistry.h"

namespace capy {

void RegisterEngineComponents(ComponentRegistry& registry) {
    // One line a type, e.g. registry.Register<SpriteRenderer>("SpriteRenderer");
    (void)registry;
}

} // namespace capy
