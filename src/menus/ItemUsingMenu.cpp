/*
 * Shows the aiming hint for the booster in `eBooster`, which must be set before Show because texts
 * and icon are looked up from it. Show and Hide form a pair: Show raises the board's backdrop, and
 * Hide removes it and returns the HUD content that IngameMenu::PressedAimedBooster switched off.
 */
#include "menus/ItemUsingMenu.h"

#include "engine/Image.h"
#include "engine/Reflect.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/TweenGraphic.h"
#include "engine/TweenTransform.h"
#include "flow/GameManager.h"
#include "menus/BoosterTexts.h"
#include "menus/IngameMenu.h"
#include "menus/UIManager.h"

namespace capy {

namespace {

constexpr float POPUP_IN_TIME = 0.5f;

} // namespace

void ItemUsingMenu::Reflect(Reflector& r) {
    UIMenu::Reflect(r);
    r.Field("popup", popup);
    r.Field("iconImg", iconImg);
    r.Field("contentTxt", contentTxt);
    r.Field("nameTxt", nameTxt);
    r.Field("eBooster", eBooster);
}

void ItemUsingMenu::Show() {
    UIMenu::Show();
    if (popup) {
        // An earlier pop is stopped first so that it cannot overwrite the zero scale; OutBack then
        // overshoots full size slightly before settling.
        Tweens().Kill(popup);
        popup->SetLocalScale({0, 0, 0});
        DOScale(*popup, 1.0f, POPUP_IN_TIME).SetEase(Ease::OutBack);
    }
    const BoosterTexts texts = BoosterTexts::Of(eBooster);
    // Freeze is never aimed; its row has no in-use texts and the template's stay.
    if (!texts.usingName.empty()) {
        if (nameTxt) nameTxt->text = texts.usingName;
        if (contentTxt) contentTxt->text = texts.usingContent;
    }
    // Without a living GameManager the image keeps the picture it has.
    if (iconImg)
        if (GameManager* game = GameManager::InstanceIfAlive())
            iconImg->sprite = game->LoadSprite(BoosterTexts::IconPath(eBooster)).value_or("");
    if (UIManager* ui = UIManager::InstanceIfAlive()) ui->ShowBGItem();
}

void ItemUsingMenu::Hide() {
    UIMenu::Hide();
    // Done before the manager lookup, so the hint closes even when no UIManager is alive.
    gameObject().SetActive(false);
    UIManager* ui = UIManager::InstanceIfAlive();
    if (!ui) return;
    if (ui->bgItem) {
        Tweens().Kill(ui->bgItem);
        ui->bgItem->gameObject().SetActive(false);
    }
    if (IngameMenu* hud = ui->ingameMenu.get()) hud->ActiveUI(true);
}

} // namespace capy
