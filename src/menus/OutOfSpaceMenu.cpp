/*
 * Offers a paid way to go on when the board is full, or a way out to the lose screen. Both choices
 * end in Close, which takes the step to run after the shrink as a function. The isClosing_ flag,
 * cleared by Show, makes the first choice count and ignores later presses.
 */
#include "menus/OutOfSpaceMenu.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Reflect.h"
#include "engine/Transform.h"
#include "engine/TweenGraphic.h"
#include "engine/TweenTransform.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "menus/EconomyMenu.h"
#include "menus/MenuButtons.h"
#include "menus/UIManager.h"
#include "profile/UserConfig.h"
#include "ui/PopupMotion.h"

namespace capy {

void OutOfSpaceMenu::Reflect(Reflector& r) {
    UIMenu::Reflect(r);
    r.Field("popup", popup);
    r.Field("bg", bg);
    r.Field("keepPlayingBtn", keepPlayingBtn, Reflector::eOptional);
    r.Field("backBtn", backBtn, Reflector::eOptional);
}

void OutOfSpaceMenu::Start() {
    UIMenu::Start();
    BindButton(keepPlayingBtn, "OutOfSpaceMenu.PressedKeepPlayingBtn", [this] { PressedKeepPlayingBtn(); });
    BindButton(backBtn, "OutOfSpaceMenu.PressedBackBtn", [this] { PressedBackBtn(); });
}

void OutOfSpaceMenu::Show() {
    UIMenu::Show();
    isClosing_ = false;
    if (EconomyMenu* wallet = EconomyMenu::Instance()) wallet->Show();
    PopupMotion::Open(bg, popup);
}

void OutOfSpaceMenu::PressedKeepPlayingBtn() {
    // Without this, a second press during the shrink would charge the player again.
    if (isClosing_) return;
    UserConfig& user = UserConfig::Instance();
    // Having exactly the price is enough. With less, the notice opens and this screen stays, so
    // the player can still choose.
    if (user.Coin() < KEEP_PLAYING_PRICE) {
        UIManager::Instance()->ShowNoticeMenu("Not Enough Coin", false);
        return;
    }
    GameManager* game = GameManager::Instance();
    if (game->currentLevel) game->currentLevel->Revive();
    // The price is taken as a negative amount of gold.
    EconomyMenu::AddGoldOrApply(-KEEP_PLAYING_PRICE);
    // This starts the close; the event below goes out without waiting for the shrink to end.
    Hide();
    // The HUD gives control back on "Revive"; the player paid, so play must go on.
    Engine::Current().events().Emit("Revive");
}

void OutOfSpaceMenu::PressedBackBtn() {
    if (isClosing_) return;
    Close([] { UIManager::Instance()->ShowLoseMenu(); });
}

// An empty function means that nothing follows the close.
void OutOfSpaceMenu::Hide() { Close({}); }

void OutOfSpaceMenu::Close(std::function<void()> then) {
    // One close at a time: a second would cut the first short and lose what it leads to.
    if (isClosing_) return;
    UIMenu::Hide();
    isClosing_ = true;
    Handle<OutOfSpaceMenu> self(this);
    auto finish = [self, then = std::move(then)] {
        // The screen goes off before the next step runs, so the lose screen does not open while
        // this one is still active. That step runs even if this menu is gone.
        if (OutOfSpaceMenu* menu = self.get()) menu->gameObject().SetActive(false);
        if (then) then();
    };
    PopupMotion::Close(bg, popup, std::move(finish));
}

} // namespace capy
