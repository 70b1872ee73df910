#pragma once

namespace capy {

class ComponentRegistry;

/// Registers the board's components and the ones its templates use (Grid, Cell, Stone,
/// Capybara, AutoDestroy) under their template names.
/// Called once at start-up, before the first scene or template is built.
void RegisterBoardComponents(ComponentRegistry& registry);

} // namespace capy
