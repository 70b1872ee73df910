/*
 * Presents a lost attempt and offers two ways out. Show reports the loss, closes the settings and
 * drops the panel in. Replay reloads the level behind the fade and shows the HUD again, while Back
 * only closes this screen and lets the HUD respond over the lost board.
 */
#include "menus/LoseMenu.h"

#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Reflect.h"
#include "engine/Text.h"
#include "engine/TweenGraphic.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "menus/IngameMenu.h"
#include "menus/MenuButtons.h"
#include "menus/UIManager.h"
#include "platform/Platform.h"
#include "profile/UserConfig.h"
#include "ui/FadeMenu.h"
#include "ui/PopupMotion.h"

namespace capy {

namespace {

constexpr float DROP_TIME = 0.25f;
constexpr float DROP_DELAY = 0.25f;
constexpr float PANEL_START_Y = 1150;

} // namespace

void LoseMenu::Reflect(Reflector& r) {
    UIMenu::Reflect(r);
    r.Field("levelTxt", levelTxt);
    r.Field("bg", bg);
    r.Field("boardRect", boardRect);
    r.Field("replayBtn", replayBtn, Reflector::eOptional);
    r.Field("backBtn", backBtn, Reflector::eOptional);
}

void LoseMenu::Start() {
    UIMenu::Start();
    BindButton(replayBtn, "LoseMenu.PressedReplayBtn", [this] { PressedReplayBtn(); });
    BindButton(backBtn, "LoseMenu.PressedBackBtn", [this] { PressedBackBtn(); });
}

void LoseMenu::Show() {
    UIMenu::Show();
    const int level = UserConfig::Instance().CurLevel();
    if (levelTxt) levelTxt->text = "Level " + std::to_string(level);

    const LevelController* controller = LevelController::InstanceIfAlive();
    // Sent from Show, so each opening reports one loss; without a living controller the escaped
    // count is 0.
    Platform::Analytics().LevelFinished(false, controller ? controller->GetAmountPetEscape() : 0, level);

    if (UIManager* screens = UIManager::InstanceIfAlive()) {
        UIMenu* settings = screens->settingMenu.get();
        if (settings && settings->gameObject().activeInHierarchy()) settings->Hide();
    }

    if (bg) PopupMotion::FadeInBackdrop(*bg);
    if (boardRect) {
        Tweens().Kill(boardRect);
        // Placed at the start height at once, since the tween waits 0.25 s and the panel would
        // otherwise rest at its old position meanwhile. It lands after 0.5 s in all.
        boardRect->anchoredPosition = {0, PANEL_START_Y};
        DOAnchorPos(*boardRect, {0, 0}, DROP_TIME).SetEase(Ease::OutBack).SetDelay(DROP_DELAY);
    }
}

void LoseMenu::Hide() {
    UIMenu::Hide();
    gameObject().SetActive(false);
}

void LoseMenu::PressedReplayBtn() {
    UserConfig::Instance().isRewardLive = true;
    // The fade's callback runs later, when this menu may be gone. The handle then yields null and
    // only Hide is skipped; the level still loads.
    Handle<LoseMenu> self(this);
    FadeMenu::Instance()->Fade([self] {
        if (LoseMenu* menu = self.get()) menu->Hide();
        // The HUD is shown only after a successful load.
        if (GameManager::Instance()->LoadLevel()) UIManager::Instance()->ShowIngameMenu();
    });
}

void LoseMenu::PressedBackBtn() {
    Hide();
    if (UIManager* ui = UIManager::InstanceIfAlive())
        if (IngameMenu* hud = ui->ingameMenu.get()) hud->ShowLostLevel();
}

} // namespace capy
