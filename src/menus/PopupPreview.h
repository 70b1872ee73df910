#pragma once
#include <string>

#include "engine/Component.h"

namespace capy {

class GameObject;

/// Opens the popups that no part of the game opens yet (the reward popup, the floating
/// warning, the waiting screen, the no-connection blocker) from buttons of its own, so that
/// they can be looked at. Only the look-book's scene carries it; the game never does.
class PopupPreview : public Component {
public:
    /// Seconds the waiting screen stays up, having no button of its own.
    static constexpr float WAITING_TIME = 2.0f;

    /// Button objects, bound as "PopupPreview.ShowReward", "PopupPreview.ShowWarning",
    /// "PopupPreview.ShowBlocker" and "PopupPreview.ShowWaiting".
    GameObject* rewardBtn = nullptr;
    GameObject* warningBtn = nullptr;
    GameObject* blockerBtn = nullptr;
    GameObject* waitingBtn = nullptr;
    /// Bound as "PopupPreview.ShowOutOfSpace": the board's out-of-space ending.
    GameObject* outOfSpaceBtn = nullptr;

    std::string TypeName() const override { return "PopupPreview"; }
    void Reflect(Reflector& r) override;
    /// The button bindings.
    void Start() override;

    /// Adds 100 coins and 2 tickets to the profile and shows them on the reward popup.
    void ShowReward();
    /// A warning above the middle of the screen.
    void ShowWarning();
    /// The no-connection notice; closing it waits for the connection.
    void ShowBlocker();
    /// The waiting screen, closed again WAITING_TIME seconds later.
    void ShowWaiting();
    /// Ends the level in play as out of space, as the game manager's own step does.
    void ShowOutOfSpace();

private:
    void HideWaiting();
};

} // namespace capy
