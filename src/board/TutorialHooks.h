#pragma once
#include <functional>
#include <string>

#include "engine/Math.h"

namespace capy {

/// The hand tutorial the board asks for after the first escape of level 1, in canvas units of
/// the reference screen (see TutorialUI.ShowHandTutorial).
struct HandTutorialRequest {
    std::string animName;
    std::string content;
    Vec2 sizeUnmask;
    Vec2 pointUnmask;
    Vec2 contentPos;
    Vec2 handAnchorPos;
};

/// What the board needs from the in-game HUD's tutorial overlay. The level controller fills
/// these in when it starts, routing them to the screens; an empty hook does nothing, so the
/// board runs without a HUD (tests, the headless driver before the HUD exists).
struct TutorialHooks {
    /// TutorialUI.Hide.
    std::function<void()> hideTutorial;
    /// TutorialUI.ShowHandTutorial with the request's values.
    std::function<void(const HandTutorialRequest&)> showHandTutorial;
    /// Switches off IngameMenu.blockUI, the HUD's touch blocker.
    std::function<void()> hideBlockUI;
};

} // namespace capy
