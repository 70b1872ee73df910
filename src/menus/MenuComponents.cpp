/*
 * Ties menu component classes to the strings the registry knows them by, in one function that
 * takes the registry from its caller and keeps nothing itself. The list mixes whole screens with
 * smaller parts, such as LoseReason, which derives from Component directly.
 */
#include "menus/MenuComponents.h"

#include "engine/ComponentRegistry.h"
#include "menus/AdsLoadingMenu.h"
#include "menus/AwardItemUi.h"
#include "menus/BannerMenu.h"
#include "menus/BuyItemMenu.h"
#include "menus/CheatMenu.h"
#include "menus/EconomyMenu.h"
#include "menus/IngameMenu.h"
#include "menus/ItemUsingMenu.h"
#include "menus/LevelInfoUI.h"
#include "menus/LoseMenu.h"
#include "menus/LoseReason.h"
#include "menus/MainMenu.h"
#include "menus/NewBoosterMenu.h"
#include "menus/NewElementMenu.h"
#include "menus/NoticeHardMenu.h"
#include "menus/NoticePanel.h"
#include "menus/OutOfSpaceMenu.h"
#include "menus/PopupPreview.h"
#include "menus/RewardMenu.h"
#include "menus/SettingMenu.h"
#include "menus/UIManager.h"
#include "menus/UIParticles.h"
#include "menus/WarningMenu.h"
#include "menus/WinMenu.h"

namespace capy {

// A new menu component needs its header included above and a line here.
void RegisterMenuComponents(ComponentRegistry& registry) {
    // The string is given apart from the class, so renaming a class does not change it. For
    // classes such as MainMenu, LoseMenu and NoticePanel it equals what TypeName() returns, and a
    // rename has to touch both to keep them equal.
    registry.Register<UIManager>("UIManager");
    registry.Register<IngameMenu>("IngameMenu");
    registry.Register<EconomyMenu>("EconomyMenu");
    registry.Register<WinMenu>("WinMenu");
    registry.Register<LoseMenu>("LoseMenu");
    registry.Register<LoseReason>("LoseReason");
    registry.Register<OutOfSpaceMenu>("OutOfSpaceMenu");
    registry.Register<MainMenu>("MainMenu");
    registry.Register<LevelInfoUI>("LevelInfoUI");
    registry.Register<SettingMenu>("SettingMenu");
    registry.Register<NoticePanel>("NoticePanel");
    registry.Register<RewardMenu>("RewardMenu");
    registry.Register<AwardItemUi>("AwardItemUi");
    registry.Register<WarningMenu>("WarningMenu");
    registry.Register<AdsLoadingMenu>("AdsLoadingMenu");
    registry.Register<BannerMenu>("BannerMenu");
    registry.Register<CheatMenu>("CheatMenu");
    registry.Register<PopupPreview>("PopupPreview");
    registry.Register<BuyItemMenu>("BuyItemMenu");
    registry.Register<ItemUsingMenu>("ItemUsingMenu");
    registry.Register<NewBoosterMenu>("NewBoosterMenu");
    registry.Register<NewElementMenu>("NewElementMenu");
    registry.Register<NoticeHardMenu>("NoticeHardMenu");
    registry.Register<UIParticles>("UIParticles");
}

} // namespace capy
