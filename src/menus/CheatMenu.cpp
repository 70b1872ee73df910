/*
 * Turns the buttons of a password-gated developer screen into changes of the profile and the
 * wallet. The three buttons that change something ask IsUnlocked first; it checks the typed text
 * afresh at each press, so no unlocked state is kept and clearing the field locks them again.
 * Going to a level also closes the screen, while the ads and coin buttons leave it open.
 */
#include "menus/CheatMenu.h"

#include <optional>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/Reflect.h"
#include "menus/CheatRules.h"
#include "menus/EconomyMenu.h"
#include "menus/IngameMenu.h"
#include "menus/MenuButtons.h"
#include "menus/UIManager.h"
#include "profile/UserConfig.h"

namespace capy {

void CheatMenu::Reflect(Reflector& r) {
    UIMenu::Reflect(r);
    r.Field("inputLevel", inputLevel);
    r.Field("inputPassword", inputPassword);
    r.Field("goToLevelBtn", goToLevelBtn, Reflector::eOptional);
    r.Field("removeAdsBtn", removeAdsBtn, Reflector::eOptional);
    r.Field("cheatCoinBtn", cheatCoinBtn, Reflector::eOptional);
    r.Field("closeBtn", closeBtn, Reflector::eOptional);
}

void CheatMenu::Start() {
    UIMenu::Start();
    BindButton(goToLevelBtn, "CheatMenu.PressedGoToLevelBtn", [this] { PressedGoToLevelBtn(); });
    BindButton(removeAdsBtn, "CheatMenu.PressedRemoveAds", [this] { PressedRemoveAds(); });
    BindButton(cheatCoinBtn, "CheatMenu.PressedCheatCoin", [this] { PressedCheatCoin(); });
    BindButton(closeBtn, "CheatMenu.PressedCloseBtn", [this] { PressedCloseBtn(); });
}

void CheatMenu::Show() {
    UIMenu::Show();
    gameObject().SetActive(true);
}

void CheatMenu::Hide() {
    UIMenu::Hide();
    gameObject().SetActive(false);
}

// A missing password field counts as locked.
bool CheatMenu::IsUnlocked() const { return inputPassword && IsCheatPassword(inputPassword->text); }

void CheatMenu::PressedGoToLevelBtn() {
    if (!IsUnlocked()) return;
    const std::string typed = inputLevel ? inputLevel->text : std::string();
    if (!typed.empty()) {
        // Parsed before anything is written: "12" sets level 12, while "0" or "12a" returns with
        // the profile untouched.
        const std::optional<int> level = ReadCheatLevel(typed);
        if (!level) return;
        UserConfig::Instance().SetCurLevel(*level);
    }
    // With no manager or no HUD there is nothing to replay, but the level stays set and the screen
    // still closes.
    if (UIManager* ui = UIManager::InstanceIfAlive())
        if (IngameMenu* hud = ui->ingameMenu.get()) hud->PressedReplayBtn();
    Hide();
}

void CheatMenu::PressedRemoveAds() {
    if (!IsUnlocked()) return;
    // The flag is stored before the events go out, so a listener that reads it finds the new
    // value. BannerMenu switches its banner off on "BuyRemoveAds".
    UserConfig::Instance().SetHasAds(false);
    EventBus& events = Engine::Current().events();
    events.Emit("Purchased");
    events.Emit("BuyRemoveAds");
}

void CheatMenu::PressedCheatCoin() {
    if (!IsUnlocked()) return;
    EconomyMenu::AddGoldOrApply(CHEAT_COIN);
}

// Closing acts on nothing, so it needs no password: without one, a player who found the
// gesture by chance could never leave the screen.
void CheatMenu::PressedCloseBtn() { Hide(); }

} // namespace capy
