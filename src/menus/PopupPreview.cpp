/*
 * Ties five buttons to popups so that each can be opened on demand. The reward, blocker and
 * waiting popups go through the screen manager, the warning through its own singleton, and the
 * out-of-space ending through the game manager. Only the waiting screen is also closed from here,
 * by a delayed call.
 */
#include "menus/PopupPreview.h"

#include "engine/GameObject.h"
#include "engine/Reflect.h"
#include "flow/GameManager.h"
#include "menus/MenuButtons.h"
#include "menus/RewardData.h"
#include "menus/UIManager.h"
#include "platform/Platform.h"
#include "menus/WarningMenu.h"
#include "profile/UserConfig.h"

namespace capy {

void PopupPreview::Reflect(Reflector& r) {
    r.Field("rewardBtn", rewardBtn, Reflector::eOptional);
    r.Field("warningBtn", warningBtn, Reflector::eOptional);
    r.Field("blockerBtn", blockerBtn, Reflector::eOptional);
    r.Field("waitingBtn", waitingBtn, Reflector::eOptional);
    r.Field("outOfSpaceBtn", outOfSpaceBtn, Reflector::eOptional);
}

void PopupPreview::Start() {
    BindButton(rewardBtn, "PopupPreview.ShowReward", [this] { ShowReward(); });
    BindButton(warningBtn, "PopupPreview.ShowWarning", [this] { ShowWarning(); });
    BindButton(blockerBtn, "PopupPreview.ShowBlocker", [this] { ShowBlocker(); });
    BindButton(waitingBtn, "PopupPreview.ShowWaiting", [this] { ShowWaiting(); });
    BindButton(outOfSpaceBtn, "PopupPreview.ShowOutOfSpace", [this] { ShowOutOfSpace(); });
}

void PopupPreview::ShowReward() {
    UserConfig& profile = UserConfig::Instance();
    // Coins and tickets reach the profile before the popup opens. The amounts are written out
    // again in the rows below and nothing ties the two together, so change both.
    Platform::Store().Batch([&profile] {
        profile.SetCoin(profile.Coin() + 100);
        profile.SetTicket(profile.Ticket() + 2);
    });
    UIManager::Instance()->ShowRewardMenu(
        RewardData("REWARD", {{eSystemItemType::Coin, 100}, {eSystemItemType::Ticket, 2}}));
}

void PopupPreview::ShowWarning() { WarningMenu::Instance()->Show({0, 300}, "Not enough coin"); }

void PopupPreview::ShowBlocker() { UIManager::Instance()->ShowNoticeMenu("No internet connection", true); }

void PopupPreview::ShowWaiting() {
    UIManager::Instance()->ShowAdsLoadingMenu("Loading...");
    Invoke(&PopupPreview::HideWaiting, WAITING_TIME);
}

void PopupPreview::ShowOutOfSpace() {
    // With no live game manager there is no level to end, and the press does nothing.
    if (GameManager* game = GameManager::InstanceIfAlive()) game->OutOfSpace();
}

void PopupPreview::HideWaiting() {
    // The handle is empty if the screen could not be created, so there may be nothing to hide.
    if (UIMenu* waiting = UIManager::Instance()->adsLoadingMenu.get()) waiting->Hide();
}

} // namespace capy
