/*
 * Runs the popup that offers one booster; `eBooster` decides the text, price, pictures and
 * purchase. Show fills the popup in before opening it. Either purchase then raises the booster
 * count in the profile, emits "AddItem" so that the HUD redraws that booster's button, and ends in
 * Hide. `isClosing_` ties the methods together: Hide sets it, Show clears it, and while it is set
 * both purchases and Hide itself return at once.
 */
#include "menus/BuyItemMenu.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Reflect.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/TweenGraphic.h"
#include "engine/TweenTransform.h"
#include "menus/BoosterTexts.h"
#include "menus/EconomyMenu.h"
#include "menus/MenuButtons.h"
#include "menus/UIManager.h"
#include "platform/Platform.h"
#include "profile/SaturatedAdd.h"
#include "profile/UserConfig.h"
#include "ui/PopupMotion.h"
#include "util/SoundHook.h"

namespace capy {

void BuyItemMenu::Reflect(Reflector& r) {
    UIMenu::Reflect(r);
    r.Field("popup", popup);
    r.Field("bg", bg);
    r.Field("contentTxt", contentTxt);
    r.Field("iconImgs", iconImgs);
    r.Field("iconItem", iconItem);
    r.Field("priceTxt", priceTxt);
    r.Field("prices", prices);
    r.Field("buyCoinBtn", buyCoinBtn, Reflector::eOptional);
    r.Field("buyRewardBtn", buyRewardBtn, Reflector::eOptional);
    r.Field("closeBtn", closeBtn, Reflector::eOptional);
    r.Field("eBooster", eBooster);
}

void BuyItemMenu::Start() {
    UIMenu::Start();
    BindButton(buyCoinBtn, "BuyItemMenu.PressedBuyCoinBtn", [this] { PressedBuyCoinBtn(); });
    BindButton(buyRewardBtn, "BuyItemMenu.PressedBuyRewardBtn", [this] { PressedBuyRewardBtn(); });
    BindButton(closeBtn, "BuyItemMenu.Hide", [this] { Hide(); });
}

int BuyItemMenu::PriceOf(capy::eBooster booster) const {
    // A negative value becomes a huge unsigned index, so this one comparison rejects values on
    // both sides of the table.
    const auto i = static_cast<std::size_t>(booster);
    return i < prices.size() ? prices[i] : 0;
}

void BuyItemMenu::Show() {
    UIMenu::Show();
    // The same popup object can be shown again after a close; without this reset its buttons would
    // stay dead.
    isClosing_ = false;
    if (EconomyMenu* wallet = EconomyMenu::Instance()) wallet->Show();
    Platform::Analytics().CustomEvent("show_buy_booster", UserConfig::Instance().CurLevel());

    const BoosterTexts texts = BoosterTexts::Of(eBooster);
    if (texts.known && contentTxt) contentTxt->text = texts.introContent;
    if (priceTxt) priceTxt->text = std::to_string(PriceOf(eBooster));
    const auto index = static_cast<std::size_t>(eBooster);
    if (index < iconItem.size())
        for (Image* img : iconImgs) {
            if (!img) continue;
            img->sprite = iconItem[index];
            // The size comes from the picture, so this has to follow the sprite change.
            img->SetNativeSize();
        }

    PopupMotion::Open(bg, popup);
}

void BuyItemMenu::PressedBuyCoinBtn() {
    if (isClosing_) return;
    const int price = PriceOf(eBooster);
    // Coins equal to the price are enough: at a price of 100, 100 coins buy and 99 do not. A
    // refusal leaves the popup open and the profile untouched.
    if (UserConfig::Instance().Coin() < price) {
        UIManager::Instance()->ShowNoticeMenu("Not enough coin", false);
        return;
    }
    // Coins, totals and the boosters bought land in the store together.
    UserConfig& profile = UserConfig::Instance();
    EconomyMenu::AddGoldOrApply(
        -price, [&] { profile.SetAmountBooster(eBooster, SaturatedAdd(profile.AmountBooster(eBooster), AMOUNT_BUY)); });
    // Sent after the profile is written, because the HUD answers by reading the booster count
    // again.
    Engine::Current().events().Emit("AddItem", static_cast<int>(eBooster));
    // The booster's name is read before closing: the screen manager may set another on reuse.
    const std::string report = "buy_booster_" + EnumName(eBooster);
    Hide();
    Platform::Analytics().CustomEvent(report, UserConfig::Instance().CurLevel());
}

void BuyItemMenu::PressedBuyRewardBtn() {
    if (isClosing_) return;
    PlaySound("GetReward");
    GiveBooster(1);
    Hide();
}

void BuyItemMenu::GiveBooster(int amount) {
    UserConfig& profile = UserConfig::Instance();
    profile.SetAmountBooster(eBooster, SaturatedAdd(profile.AmountBooster(eBooster), amount));
    Engine::Current().events().Emit("AddItem", static_cast<int>(eBooster));
}

void BuyItemMenu::Hide() {
    if (isClosing_) return;
    UIMenu::Hide();
    isClosing_ = true;
    if (EconomyMenu* wallet = EconomyMenu::Instance()) wallet->Hide();
    // The shrink ends after Hide has returned, and the popup may be destroyed by then; the handle
    // then gives null and the switch-off is skipped.
    Handle<BuyItemMenu> self(this);
    auto off = [self] {
        if (BuyItemMenu* menu = self.get()) menu->gameObject().SetActive(false);
    };
    PopupMotion::Close(bg, popup, std::move(off));
}

} // namespace capy
