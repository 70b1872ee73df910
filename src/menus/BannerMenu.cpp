/*
 * Switches the banner object on two bus events. Both listeners capture the raw this pointer and
 * are registered under it as owner, so OnDestroy has to remove them by that same key before the
 * component goes away.
 */
#include "menus/BannerMenu.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Reflect.h"

namespace capy {

void BannerMenu::Reflect(Reflector& r) { r.Field("bannerObj", bannerObj); }

void BannerMenu::Start() {
    EventBus& events = Engine::Current().events();
    events.Listen(
        "BuyRemoveAds",
        [this] {
            if (bannerObj) bannerObj->SetActive(false);
        },
        this);
    events.Listen(
        "BannerLoaded",
        [this] {
            if (bannerObj) bannerObj->SetActive(true);
        },
        this);
}

void BannerMenu::OnDestroy() {
    EventBus& events = Engine::Current().events();
    events.StopListening("BuyRemoveAds", this);
    events.StopListening("BannerLoaded", this);
}

} // namespace capy
