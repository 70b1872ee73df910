#include "menus/MenuComponents.h"

#include "engine/ComponentRegistry.h"
#include "menus/EconomyMenu.h"
#include "menus/IngameMenu.h"
#include "menus/LevelInfoUI.h"
#include "menus/LoseMenu.h"
#include "menus/MainMenu.h"
#include "menus/OutOfSpaceMenu.h"
#include "menus/UIManager.h"
#include "menus/WinMenu.h"

namespace capy {

void RegisterMenuComponents(ComponentRegistry& registry) {
    registry.Register<UIManager>("UIManager");
    registry.Register<IngameMenu>("IngameMenu");
    registry.Register<EconomyMenu>("EconomyMenu");
    registry.Register<WinMenu>("WinMenu");
    registry.Register<LoseMenu>("LoseMenu");
    registry.Register<OutOfSpaceMenu>("OutOfSpaceMenu");
    registry.Register<MainMenu>("MainMenu");
    registry.Register<LevelInfoUI>("LevelInfoUI");
}

} // namespace capy
