#pragma once
#include <string>
#include <vector>

#include "ui/UIMenu.h"

namespace capy {

class GameObject;
class LevelInfoUI;

/// The home screen: a path of level badges around the current level, the wallet, and the play
/// and settings buttons. Lives in the game scene; the screen manager shows it at start.
class MainMenu : public UIMenu {
public:
    /// The badge showing the current level; those before it show the levels before.
    static constexpr int CURRENT_BADGE = 4;

    /// The badges of the path, in path order.
    std::vector<LevelInfoUI*> levelInfoUIs;
    /// The home background, shown and hidden with the screen.
    GameObject* bgObj = nullptr;
    /// Button objects, bound as "MainMenu.PressedPlayBtn" and "MainMenu.PressedSettingBtn".
    GameObject* playBtn = nullptr;
    GameObject* settingBtn = nullptr;

    std::string TypeName() const override { return "MainMenu"; }
    void Reflect(Reflector& r) override;

    /// Base start step and the button bindings.
    void Start() override;
    /// Shows the wallet and the background and rebuilds every badge from the profile: badge i
    /// shows level i + current level − 4.
    void Show() override;
    /// Base hide; switches the background and the screen off.
    void Hide() override;
    /// Behind the screen fade: hides this screen, loads the current level and shows the HUD.
    void PressedPlayBtn();
    /// Opens the settings screen.
    void PressedSettingBtn();
};

} // namespace capy
