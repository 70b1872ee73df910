#include "menus/MenuComponents.h"

#include "engine/ComponentRegistry.h"
#include "menus/BuyItemMenu.h"
#include "menus/EconomyMenu.h"
#include "menus/ItemUsingMenu.h"
#include "menus/LevelInfoUI.h"
#include "menus/LoseMenu.h"
#include "menus/MainMenu.h"
#include "menus/NewBoosterMenu.h"
#include "menus/NewElementMenu.h"
#include "menus/NoticeHardMenu.h"
#include "menus/OutOfSpaceMenu.h"
#include "menus/UIParticles.h"
#include "menus/WinMenu.h"

namespace capy {

void RegisterMenuComponents(ComponentRegistry& registry) {
    registry.Register<EconomyMenu>("EconomyMenu");
    registry.Register<WinMenu>("WinMenu");
    registry.Register<LoseMenu>("LoseMenu");
    registry.Register<OutOfSpaceMenu>("OutOfSpaceMenu");
    registry.Register<MainMenu>("MainMenu");
    registry.Register<LevelInfoUI>("LevelInfoUI");
    registry.Register<BuyItemMenu>("BuyItemMenu");
    registry.Register<ItemUsingMenu>("ItemUsingMenu");
    registry.Register<NewBoosterMenu>("NewBoosterMenu");
    registry.Register<NewElementMenu>("NewElementMenu");
    registry.Register<NoticeHardMenu>("NoticeHardMenu");
    registry.Register<UIParticles>("UIParticles");
}

} // namespace capy
