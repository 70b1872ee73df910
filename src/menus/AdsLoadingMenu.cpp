/*
 * Copies content to the label at each Show, so text set afterwards stays unseen until the next
 * one; Hide takes effect at once.
 */
#include "menus/AdsLoadingMenu.h"

#include "engine/GameObject.h"
#include "engine/Reflect.h"
#include "engine/Text.h"

namespace capy {

void AdsLoadingMenu::Reflect(Reflector& r) {
    UIMenu::Reflect(r);
    r.Field("txt", txt);
    r.Field("content", content);
}

void AdsLoadingMenu::Show() {
    UIMenu::Show();
    if (txt) txt->text = content;
}

void AdsLoadingMenu::Hide() {
    UIMenu::Hide();
    gameObject().SetActive(false);
}

} // namespace capy
