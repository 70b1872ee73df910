#pragma once
#include <string>

#include "engine/Math.h"

namespace capy {

/// A hand tutorial as the overlay shows it, in canvas units of the reference screen (see
/// TutorialUI.ShowHandTutorial).
struct HandTutorialRequest {
    std::string animName;
    std::string content;
    Vec2 sizeUnmask;
    Vec2 pointUnmask;
    Vec2 contentPos;
    Vec2 handAnchorPos;
};

/// Where the tutorial shows: the HUD's tutorial overlay and its full-screen touch blocker. The
/// HUD implements it for its own overlay; flow reaches the HUD's through LevelScreens.
class TutorialOverlay {
public:
    virtual ~TutorialOverlay() = default;
    virtual void ShowHandTutorial(const HandTutorialRequest& request) = 0;
    virtual void HideTutorial() = 0;
    virtual void SetBlockUI(bool shown) = 0;
};

} // namespace capy
