#pragma once

namespace capy {

class ComponentRegistry;

/// Registers the level editor's component types (the LevelGD pieces, LevelDesign, EditorLayout).
void RegisterEditorComponents(ComponentRegistry& registry);

} // namespace capy
