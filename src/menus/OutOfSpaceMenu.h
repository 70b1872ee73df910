#pragma once
#include <functional>
#include <string>

#include "ui/UIMenu.h"

namespace capy {

class GameObject;
class Image;
class Transform;

/// The screen shown when the board has run out of space: keep playing for 250 coins, or give up
/// and go on to the lose screen.
class OutOfSpaceMenu : public UIMenu {
public:
    /// The price of keeping on playing.
    static constexpr int KEEP_PLAYING_PRICE = 250;

    Transform* popup = nullptr;
    Image* bg = nullptr;
    /// Button objects, bound as "OutOfSpaceMenu.PressedKeepPlayingBtn" and "OutOfSpaceMenu.PressedBackBtn".
    GameObject* keepPlayingBtn = nullptr;
    GameObject* backBtn = nullptr;

    std::string TypeName() const override { return "OutOfSpaceMenu"; }
    void Reflect(Reflector& r) override;

    /// Base start step and the button bindings.
    void Start() override;
    /// Shows the wallet and pops the popup in over a darkening backdrop.
    void Show() override;
    /// Closes with the popup's shrink; the screen switches off when it ends. A close already
    /// running is left to finish.
    void Hide() override;
    /// With 250 coins or more: revives the level, pays 250 through the wallet, closes and gives
    /// control back ("Revive"). With less: the notice "Not Enough Coin", nothing else.
    void PressedKeepPlayingBtn();
    /// Closes with the shrink, then opens the lose screen.
    void PressedBackBtn();

private:
    /// True from a close until the next Show: the buttons of a closing popup do nothing, so a
    /// second press cannot pay twice or open the lose screen twice.
    bool isClosing_ = false;

    /// Base hide and the closing animation; `then` runs once the screen has switched off.
    void Close(std::function<void()> then);
};

} // namespace capy
