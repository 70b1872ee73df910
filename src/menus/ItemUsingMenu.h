#pragma once
#include <string>

#include "ui/UIMenu.h"
#include "util/GameConfig.h"

namespace capy {

class Image;
class Text;
class Transform;

/// Tells the player how to aim an armed Shuffle or Wings while the board lies under the screen
/// manager's dark backdrop. It takes no touches, so the board under it stays playable.
class ItemUsingMenu : public UIMenu {
public:
    Transform* popup = nullptr;
    Image* iconImg = nullptr;
    Text* contentTxt = nullptr;
    Text* nameTxt = nullptr;
    /// The armed booster; set by the screen manager before Show.
    capy::eBooster eBooster = capy::eBooster::Shuffle;

    std::string TypeName() const override { return "ItemUsingMenu"; }
    void Reflect(Reflector& r) override;

    /// Pops the popup in, fills in the booster's name, text and picture, and darkens the board
    /// (UIManager::ShowBGItem).
    void Show() override;
    /// Switches off at once together with the board's backdrop, and gives the HUD its content back.
    void Hide() override;
};

} // namespace capy
