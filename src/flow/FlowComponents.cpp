/*
 * Ties the level flow's component classes to string names in the caller's registry, keeping no
 * state here.
 */
#include "flow/FlowComponents.h"

#include "engine/ComponentRegistry.h"
#include "flow/GameManager.h"
#include "flow/LayerManager.h"
#include "flow/LevelController.h"
#include "flow/LevelTimer.h"
#include "flow/LoadingManager.h"

namespace capy {

void RegisterFlowComponents(ComponentRegistry& registry) {
    // The same string as GameManager::TypeName() returns; keep the two alike when renaming.
    registry.Register<GameManager>("GameManager");
    registry.Register<LevelController>("LevelController");
    registry.Register<LevelTimer>("LevelTimer");
    registry.Register<LayerManager>("LayerManager");
    registry.Register<LoadingManager>("LoadingManager");
}

} // namespace capy
