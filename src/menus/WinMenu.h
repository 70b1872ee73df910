#pragma once
#include <optional>
#include <string>

#include "board/ProgressElement.h"
#include "ui/UIMenu.h"

namespace capy {

class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;

/// The screen after a won level: how long it took, the coin reward paid into the wallet, the
/// progress towards the next level that brings a new board element, and the next-level button.
/// Showing it has the game manager book the win (GameManager.RecordWin), which moves the profile
/// on to the next level and stores the reward; the wallet then shows the coins arriving.
class WinMenu : public UIMenu {
public:
    Image* bg = nullptr;
    Text* levelTxt = nullptr;
    Text* descriptionTxt = nullptr;
    /// "+" and the reward; the flying coins start around it.
    Text* coinTxt = nullptr;
    /// Holder of the next element's icon.
    Transform* elementParent = nullptr;
    /// The whole progress group: icon, counter and bar.
    GameObject* elementObj = nullptr;
    Text* progressElementTxt = nullptr;
    /// The progress bar, drawn by its fill amount.
    Image* progressElementImg = nullptr;
    /// The next-level button (its object carries the Button).
    Transform* nextBtn = nullptr;
    /// The panel that slides in.
    RectTransform* contentRect = nullptr;
    /// The next-level button acts only while true.
    bool canContinue = false;
    /// The reward of the level just won.
    int coinBonus = 50;

    std::string TypeName() const override { return "WinMenu"; }
    void Reflect(Reflector& r) override;

    /// Base start step and the binding "WinMenu.PressedNextBtn".
    void Start() override;
    /// Books the win (the report, the profile moved on and the reward stored,
    /// GameManager.RecordWin), fills the screen for the level just won and, once the backdrop is
    /// in, has the wallet show the reward arriving.
    void Show() override;
    /// Base hide, then switches the screen off at once.
    void Hide() override;
    /// Behind the screen fade: hides this screen, loads the next level and shows the HUD.
    void PressedNextBtn();

    /// "It took M minute(s) and S second(s)" for `elapsed` whole seconds.
    static std::string DescriptionText(int elapsed);

private:
    void ShowProgress(int level, const std::optional<ProgressElement>& progress);
    void ShowAnimWinGame();

    ProgressElement progress_;
    int newProgress_ = 0;
};

} // namespace capy
