/*
 * Runs the home screen, whose level badges are worked out again from the profile at each Show.
 * Play leaves through a fade, while settings opens with this screen left as it is. The background
 * is an object of its own, so Show and Hide must switch it along with the screen.
 */
#include "menus/MainMenu.h"

#include "engine/GameObject.h"
#include "engine/Reflect.h"
#include "flow/GameManager.h"
#include "menus/EconomyMenu.h"
#include "menus/LevelInfoUI.h"
#include "menus/MenuButtons.h"
#include "menus/UIManager.h"
#include "profile/SaturatedAdd.h"
#include "profile/UserConfig.h"
#include "ui/FadeMenu.h"

namespace capy {

void MainMenu::Reflect(Reflector& r) {
    UIMenu::Reflect(r);
    r.Field("levelInfoUIs", levelInfoUIs);
    r.Field("bgObj", bgObj, Reflector::eOptional);
    r.Field("playBtn", playBtn, Reflector::eOptional);
    r.Field("settingBtn", settingBtn, Reflector::eOptional);
}

void MainMenu::Start() {
    UIMenu::Start();
    BindButton(playBtn, "MainMenu.PressedPlayBtn", [this] { PressedPlayBtn(); });
    BindButton(settingBtn, "MainMenu.PressedSettingBtn", [this] { PressedSettingBtn(); });
}

void MainMenu::Show() {
    UIMenu::Show();
    if (EconomyMenu* wallet = EconomyMenu::Instance()) wallet->Show();
    if (bgObj) bgObj->SetActive(true);
    const int current = UserConfig::Instance().CurLevel();
    // At current level 10, badge 0 gets 6 and badge 4 gets 10. At level 1, badge 0 gets -3, so
    // Init has to cope with numbers below the first level.
    for (std::size_t i = 0; i < levelInfoUIs.size(); ++i)
        if (LevelInfoUI* badge = levelInfoUIs[i])
            badge->Init(SaturatedAdd(current, static_cast<long long>(i) - CURRENT_BADGE));
}

void MainMenu::Hide() {
    UIMenu::Hide();
    if (bgObj) bgObj->SetActive(false);
    gameObject().SetActive(false);
}

void MainMenu::PressedPlayBtn() {
    // The callback goes through a handle, so it skips the hide if the menu is gone by then, and
    // still loads the level.
    Handle<MainMenu> self(this);
    FadeMenu::Instance()->Fade([self] {
        if (MainMenu* menu = self.get()) menu->Hide();
        if (GameManager::Instance()->LoadLevel()) UIManager::Instance()->ShowIngameMenu();
    });
}

void MainMenu::PressedSettingBtn() { UIManager::Instance()->ShowSettingMenu(); }

} // namespace capy
