/*
 * Registers the editor's components under the names they are looked up by; the LevelGD prefix
 * keeps LevelGD.Stone apart from the board's own component, whose type name is plain Stone.
 */
#include "editor/EditorComponents.h"

#include "editor/EditorLayout.h"
#include "editor/LevelDesign.h"
#include "editor/LevelGDCell.h"
#include "editor/LevelGDCharacter.h"
#include "editor/LevelGDStone.h"
#include "engine/ComponentRegistry.h"

namespace capy {

void RegisterEditorComponents(ComponentRegistry& registry) {
    registry.Register<LevelGD::Cell>("LevelGD.Cell");
    registry.Register<LevelGD::Stone>("LevelGD.Stone");
    registry.Register<LevelGD::Character>("LevelGD.Character");
    registry.Register<LevelDesign>("LevelDesign");
    registry.Register<EditorLayout>("EditorLayout");
}

} // namespace capy
