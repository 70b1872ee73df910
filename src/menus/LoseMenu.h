#pragma once
#include <string>

#include "ui/UIMenu.h"

namespace capy {

class GameObject;
class Image;
class RectTransform;
class Text;

/// The screen after a lost level: reports the attempt and offers to replay the same level.
class LoseMenu : public UIMenu {
public:
    Text* levelTxt = nullptr;
    Image* bg = nullptr;
    /// The panel that drops in.
    RectTransform* boardRect = nullptr;
    /// Button objects, bound as "LoseMenu.PressedReplayBtn" and "LoseMenu.PressedBackBtn".
    GameObject* replayBtn = nullptr;
    GameObject* backBtn = nullptr;

    std::string TypeName() const override { return "LoseMenu"; }
    void Reflect(Reflector& r) override;

    /// Base start step and the button bindings.
    void Start() override;
    /// Shows the current level, reports the attempt as not completed, closes an open settings
    /// screen, fades the backdrop in and drops the panel in after it.
    void Show() override;
    /// Base hide, then switches the screen off at once.
    void Hide() override;
    /// Behind the screen fade: hides this screen, loads the same level again and shows the HUD.
    void PressedReplayBtn();
    /// Closes this screen; the lost board stays, and the HUD over it offers the replay and the
    /// settings again.
    void PressedBackBtn();
};

} // namespace capy
