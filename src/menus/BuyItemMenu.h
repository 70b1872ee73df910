#pragma once
#include <string>
#include <vector>

#include "ui/UIMenu.h"
#include "util/GameConfig.h"

namespace capy {

class GameObject;
class Image;
class Text;
class Transform;

/// Sells a booster the player has run out of: three for coins, or one for free.
class BuyItemMenu : public UIMenu {
public:
    Transform* popup = nullptr;
    Image* bg = nullptr;
    Text* contentTxt = nullptr;
    /// Every picture of the booster on the popup.
    std::vector<Image*> iconImgs;
    /// Booster pictures by `eBooster` value.
    std::vector<std::string> iconItem;
    Text* priceTxt = nullptr;
    /// Coins for one purchase of three, by `eBooster` value.
    std::vector<int> prices;
    /// Button objects, bound as "BuyItemMenu.PressedBuyCoinBtn", "BuyItemMenu.PressedBuyRewardBtn"
    /// and "BuyItemMenu.Hide".
    GameObject* buyCoinBtn = nullptr;
    GameObject* buyRewardBtn = nullptr;
    GameObject* closeBtn = nullptr;
    /// The booster on offer; set by the screen manager before Show.
    capy::eBooster eBooster = capy::eBooster::Freeze;

    /// Boosters a coin purchase adds; the free button adds one.
    static constexpr int AMOUNT_BUY = 3;

    std::string TypeName() const override { return "BuyItemMenu"; }
    void Reflect(Reflector& r) override;

    /// Base start step and the button bindings.
    void Start() override;
    /// Shows the wallet, reports "show_buy_booster", fills in the booster's text, price and
    /// pictures, and pops the popup in over a darkening backdrop.
    void Show() override;
    /// Hides the wallet and closes with the popup's shrink; the screen switches off when it ends.
    void Hide() override;
    /// With the price in coins: pays it, adds three boosters, closes and reports
    /// "buy_booster_" + the booster's name. Without: the notice "Not enough coin", nothing else.
    void PressedBuyCoinBtn();
    /// Adds one booster for nothing and closes.
    void PressedBuyRewardBtn();

    /// The price of `booster` on this screen; 0 when the template has none for it.
    int PriceOf(capy::eBooster booster) const;

private:
    /// From a close until the next Show: a second press on a closing popup must not pay or give
    /// twice.
    bool isClosing_ = false;

    /// Adds `amount` of the booster on offer and tells the HUD.
    void GiveBooster(int amount);
};

} // namespace capy
