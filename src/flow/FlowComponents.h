#pragma once

namespace capy {

class ComponentRegistry;

/// Registers the level flow's components (GameManager, LevelController, LevelTimer,
/// LayerManager, LoadingManager) under their template names. Called once at start-up, before the
/// first scene or template is built.
void RegisterFlowComponents(ComponentRegistry& registry);

} // namespace capy
