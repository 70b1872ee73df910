/*
 * Turns button presses into profile changes and handles leaving a level for the home screen. A
 * switch press writes the opposite of the stored value, reads it back and sets the off look from
 * it, so the picture follows the profile and not a copy kept here. Home works in two stages: the
 * level is stopped at once, while closing the popup, emptying the board and changing screens wait
 * for the fade's callback.
 */
#include "menus/SettingMenu.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Reflect.h"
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

void SettingMenu::Reflect(Reflector& r) {
    UIMenu::Reflect(r);
    r.Field("onMusic", onMusic, Reflector::eOptional);
    r.Field("onSound", onSound, Reflector::eOptional);
    r.Field("onVibrate", onVibrate, Reflector::eOptional);
    r.Field("offMusic", offMusic);
    r.Field("offSound", offSound);
    r.Field("offVibrate", offVibrate);
    r.Field("onHints", onHints, Reflector::eOptional);
    r.Field("onRelaxed", onRelaxed, Reflector::eOptional);
    r.Field("offHints", offHints, Reflector::eOptional);
    r.Field("offRelaxed", offRelaxed, Reflector::eOptional);
    r.Field("hintsBtn", hintsBtn, Reflector::eOptional);
    r.Field("relaxedBtn", relaxedBtn, Reflector::eOptional);
    r.Field("board", board);
    r.Field("bg", bg);
    r.Field("musicBtn", musicBtn, Reflector::eOptional);
    r.Field("soundBtn", soundBtn, Reflector::eOptional);
    r.Field("vibrateBtn", vibrateBtn, Reflector::eOptional);
    r.Field("resumeBtn", resumeBtn, Reflector::eOptional);
    r.Field("homeBtn", homeBtn, Reflector::eOptional);
}

void SettingMenu::Start() {
    UIMenu::Start();
    BindButton(musicBtn, "SettingMenu.PressedMusicBtn", [this] { PressedMusicBtn(); });
    BindButton(soundBtn, "SettingMenu.PressedSoundBtn", [this] { PressedSoundBtn(); });
    BindButton(vibrateBtn, "SettingMenu.PressedVibrateBtn", [this] { PressedVibrateBtn(); });
    BindButton(hintsBtn, "SettingMenu.PressedHintsBtn", [this] { PressedHintsBtn(); });
    BindButton(relaxedBtn, "SettingMenu.PressedRelaxedBtn", [this] { PressedRelaxedBtn(); });
    BindButton(resumeBtn, "SettingMenu.PressedResumeBtn", [this] { PressedResumeBtn(); });
    BindButton(homeBtn, "SettingMenu.PressedHomeBtn", [this] { PressedHomeBtn(); });
    const UserConfig& profile = UserConfig::Instance();
    RefreshSwitch(offSound, profile.Sound());
    RefreshSwitch(offMusic, profile.Music());
    RefreshSwitch(offVibrate, profile.Vibrate());
    RefreshSwitch(offHints, profile.Hints());
    RefreshSwitch(offRelaxed, profile.Relaxed());
}

void SettingMenu::Show() {
    UIMenu::Show();
    PopupMotion::Open(bg, board);
}

void SettingMenu::Hide() {
    UIMenu::Hide();
    // The callback runs after the shrink, when the screen may already be destroyed. The handle
    // then gives null, where a captured this would dangle.
    Handle<SettingMenu> self(this);
    PopupMotion::Close(bg, board, [self] {
        if (SettingMenu* menu = self.get()) menu->gameObject().SetActive(false);
    });
}

// Takes the setting's on state and shows the opposite: on = true deactivates the off look. A null
// object is skipped, because a layout may leave out the hints and relaxed switches.
void SettingMenu::RefreshSwitch(GameObject* offObj, bool on) {
    if (offObj) offObj->SetActive(!on);
}

void SettingMenu::PressedMusicBtn() {
    UserConfig& profile = UserConfig::Instance();
    profile.SetMusic(!profile.Music());
    // The event carries the value after the flip: music that was on sends false. The sound and
    // vibration presses emit no event.
    Engine::Current().events().Emit("ChangeMusic", profile.Music());
    RefreshSwitch(offMusic, profile.Music());
}

void SettingMenu::PressedSoundBtn() {
    UserConfig& profile = UserConfig::Instance();
    profile.SetSound(!profile.Sound());
    RefreshSwitch(offSound, profile.Sound());
}

void SettingMenu::PressedVibrateBtn() {
    UserConfig& profile = UserConfig::Instance();
    profile.SetVibrate(!profile.Vibrate());
    RefreshSwitch(offVibrate, profile.Vibrate());
}

void SettingMenu::PressedHintsBtn() {
    UserConfig& profile = UserConfig::Instance();
    profile.SetHints(!profile.Hints());
    RefreshSwitch(offHints, profile.Hints());
}

void SettingMenu::PressedRelaxedBtn() {
    UserConfig& profile = UserConfig::Instance();
    profile.SetRelaxed(!profile.Relaxed());
    RefreshSwitch(offRelaxed, profile.Relaxed());
    // A countdown switched back on mid-level would start ticking under this popup.
    if (!profile.Relaxed()) return;
    // Opened from the home screen with the HUD inactive, the press only saves the setting. The
    // level is changed at once only while the HUD is active in the scene.
    if (IngameMenu* hud = UIManager::Instance()->ingameMenu.get(); hud && hud->gameObject().activeInHierarchy())
        hud->Relax();
}

void SettingMenu::PressedResumeBtn() { Hide(); }

void SettingMenu::PressedHomeBtn() {
    // Only the first ending of a level counts: once it has begun, Home cannot undo it.
    if (const GameManager* game = GameManager::InstanceIfAlive(); game && game->IsEnding()) {
        Hide();
        return;
    }
    // Read before the level is stopped and recycled below. Without a live controller the report
    // carries 0 escaped pets.
    const LevelController* controller = LevelController::InstanceIfAlive();
    const int level = UserConfig::Instance().CurLevel();
    Platform::Analytics().LevelFinished(false, controller ? controller->GetAmountPetEscape() : 0, level);

    UIManager* screens = UIManager::Instance();
    UIMenu* home = screens->mainMenu.get();
    // An active home screen means the popup was opened from there, so no board has to be emptied
    // and no fade is needed.
    if (home && home->gameObject().activeInHierarchy()) {
        Hide();
        return;
    }
    // The attempt is given up now: its countdown or a pending ending must not fire during the fade.
    GameManager::Instance()->StopLevel();
    // The callback runs later, so it holds a handle and looks the managers up again. Only the
    // popup's own Hide depends on the handle: the board is recycled and the screens are changed
    // even if the popup has been destroyed by then.
    Handle<SettingMenu> self(this);
    FadeMenu::Instance()->Fade([self] {
        if (SettingMenu* menu = self.get()) menu->Hide();
        GameManager::Instance()->RecycleLevel();
        UIManager* ui = UIManager::Instance();
        if (IngameMenu* hud = ui->ingameMenu.get()) hud->Hide();
        if (UIMenu* mainMenu = ui->mainMenu.get()) mainMenu->Show();
    });
}

} // namespace capy
