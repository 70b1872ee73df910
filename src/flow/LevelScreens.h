#pragma once
#include <functional>
#include <string>

#include "engine/Object.h"
#include "flow/TutorialOverlay.h"
#include "util/GameConfig.h"

namespace capy {

/// What the level flow asks of the screens above it, which it cannot name: the screen manager
/// implements this and installs itself while it lives. With nothing installed flow runs without
/// screens (tests, tools) and the requests are dropped, as they were with no screen manager.
/// As a TutorialOverlay it is the HUD's tutorial overlay and touch blocker.
class LevelScreens : public TutorialOverlay {
public:
    /// The screens that follow an ending, a refused level and the level set-up.
    virtual void ShowWinMenu() = 0;
    virtual void ShowLoseMenu() = 0;
    virtual void ShowOutOfSpaceMenu() = 0;
    virtual void ShowNoticeMenu(const std::string& notice, bool checkInternet) = 0;
    /// The introduction screens; true when the screen opened.
    virtual bool ShowNewBoosterMenu(eBooster eTypeBooster) = 0;
    virtual bool ShowNewElementMenu(eTypeElement element) = 0;
    /// The home screen, and the HUD put away (a level that cannot be played leaves by it).
    virtual void ShowMainMenu() = 0;
    virtual void HideIngameMenu() = 0;
    /// Closes the booster-in-use screen, if one is open (a booster was used or disarmed).
    virtual void HideItemUsingMenu() = 0;
    /// Something lies over the board: a popup, the home screen, the tutorial or the fade.
    virtual bool IsBoardCovered() = 0;
    /// Whether the first touch is over an interface element, so the board must not take it.
    virtual bool IsPoiterUI() = 0;
    /// The level ends: the screens open over the board (settings, booster purchase, booster in
    /// use, a plain notice) close, and the HUD's content comes back.
    virtual void CloseScreensOverBoard() = 0;
    /// Runs `evt` while the screen fade covers the screen.
    virtual void Fade(std::function<void()> evt) = 0;

    /// The installed screens; nullptr when none are, or their owner has been destroyed.
    static LevelScreens* Current() { return owner_.get() ? screens_ : nullptr; }
    /// Installs `screens`, which live as long as the scene object `owner`; nullptr uninstalls.
    static void Install(Object* owner, LevelScreens* screens) {
        owner_ = screens ? owner : nullptr;
        screens_ = screens;
    }

private:
    static inline Handle<Object> owner_;
    static inline LevelScreens* screens_ = nullptr;
};

} // namespace capy
