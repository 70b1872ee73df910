/*
 * Fills one reward row from an item type and an amount, skipping whichever widget is not set.
 */
#include "menus/AwardItemUi.h"

#include "engine/Image.h"
#include "engine/Reflect.h"
#include "engine/Text.h"
#include "flow/GameManager.h"

namespace capy {

void AwardItemUi::Reflect(Reflector& r) {
    r.Field("icon", icon);
    r.Field("amountTxt", amountTxt);
}

void AwardItemUi::Init(eSystemItemType type, int amount) {
    if (icon) {
        const std::optional<std::string> sprite = GameManager::Instance()->LoadSprite(ICON_FOLDER + EnumName(type));
        // A failed lookup clears the sprite, so a reused row cannot keep the previous item's
        // picture.
        icon->sprite = sprite.value_or(std::string());
        icon->SetNativeSize();
    }
    if (amountTxt) amountTxt->text = "x" + std::to_string(amount);
}

} // namespace capy
