#pragma once
#include <string>

#include "ui/UIMenu.h"
#include "util/GameConfig.h"

namespace capy {

class GameObject;
class Image;
class Text;
class Transform;

/// Introduces a booster on the first level start at or past its unlock level; on closing, a
/// tutorial hand points at the booster's HUD button.
class NewBoosterMenu : public UIMenu {
public:
    Transform* popup = nullptr;
    Image* bg = nullptr;
    Text* nameTxt = nullptr;
    Text* contentTxt = nullptr;
    Image* iconImg = nullptr;
    /// Bound as "NewBoosterMenu.Hide".
    GameObject* closeBtn = nullptr;
    /// The booster to introduce; set by the screen manager before Show.
    eBooster eTypeBooster = eBooster::Freeze;

    /// Height of the hand's fingertip above the safe area's bottom edge: on the upper part of a
    /// booster button, the hand pointing down at it from above.
    static constexpr float HAND_Y_ABOVE_BOTTOM = 265.0f;
    static constexpr const char* HAND_ANIM = "TutorialTapDown";

    std::string TypeName() const override { return "NewBoosterMenu"; }
    void Reflect(Reflector& r) override;

    /// Base start step and the close button's binding.
    void Start() override;
    /// Fills in the booster's name, text and picture and pops the popup in over a darkening
    /// backdrop.
    void Show() override;
    /// Closes with the popup's shrink; when it ends, the hand points at the booster's button and
    /// the screen switches off. A close already running is left to finish.
    void Hide() override;

    /// The tap hand over the button of `booster`, through the HUD's tutorial overlay. Freeze's
    /// waits until the countdown runs (the HUD shows it then).
    static void ShowHand(eBooster booster);

private:
    bool isClosing_ = false;
};

} // namespace capy
