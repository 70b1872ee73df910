#pragma once
#include <string>

#include "ui/UIMenu.h"

namespace capy {

class GameObject;
class InputField;

/// The hidden developer screen, opened by five quick taps on the HUD's level label: jump to a
/// level, grant coins, set the no-ads flag. Every button acts only with the cheat password in
/// `inputPassword` (masked as it is typed) and otherwise does nothing at all; only closing
/// needs no password.
class CheatMenu : public UIMenu {
public:
    /// Coins one press of the coin button grants.
    static constexpr int CHEAT_COIN = 100000;

    InputField* inputLevel = nullptr;
    InputField* inputPassword = nullptr;
    /// Button objects, bound as "CheatMenu.PressedGoToLevelBtn", "CheatMenu.PressedRemoveAds",
    /// "CheatMenu.PressedCheatCoin" and "CheatMenu.PressedCloseBtn".
    GameObject* goToLevelBtn = nullptr;
    GameObject* removeAdsBtn = nullptr;
    GameObject* cheatCoinBtn = nullptr;
    GameObject* closeBtn = nullptr;

    std::string TypeName() const override { return "CheatMenu"; }
    void Reflect(Reflector& r) override;

    /// Base start step and the button bindings.
    void Start() override;
    /// Base show; switches the screen on.
    void Show() override;
    /// Base hide; switches the screen off.
    void Hide() override;

    /// Sets the current level from the level field (an empty field keeps it), replays through
    /// the HUD's replay button and closes. A level text that is not a whole number from 1 to
    /// MAX_CHEAT_LEVEL changes nothing and the screen stays open.
    void PressedGoToLevelBtn();
    /// Clears "hasAds" and emits "Purchased" and "BuyRemoveAds".
    void PressedRemoveAds();
    /// Grants CHEAT_COIN coins through the wallet.
    void PressedCheatCoin();
    /// Closes the screen, with or without the password.
    void PressedCloseBtn();

private:
    bool IsUnlocked() const;
};

} // namespace capy
