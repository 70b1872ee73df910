/*
 * Shows a timed warning before a hard level and closes itself without a button. Show turns the
 * level type into an index, 0 or 1, that picks the picture, effect colour and title colour from
 * parallel lists. It then starts the backdrop and popup tweens and schedules Hide, which cancels
 * that timer and runs the shared close motion.
 */
#include "menus/NoticeHardMenu.h"

#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/Reflect.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/TweenGraphic.h"
#include "engine/TweenTransform.h"
#include "flow/GameManager.h"
#include "profile/UserConfig.h"
#include "ui/PopupMotion.h"
#include "util/SoundHook.h"

namespace capy {

void NoticeHardMenu::Reflect(Reflector& r) {
    UIMenu::Reflect(r);
    r.Field("popup", popup);
    r.Field("bg", bg);
    r.Field("icon", icon);
    r.Field("iconSprs", iconSprs);
    r.Field("particleSystems", particleSystems, Reflector::eOptional);
    r.Field("nameTxt", nameTxt);
    r.Field("colors", colors);
    r.Field("colorTxts", colorTxts);
}

void NoticeHardMenu::Show() {
    UIMenu::Show();
    UserConfig& profile = UserConfig::Instance();
    const GameManager* game = GameManager::InstanceIfAlive();
    // Without a game manager to ask, the level counts as hard.
    const eTypeLevel type = game ? game->GetTypeLevel(profile.CurLevel()) : eTypeLevel::Hard;
    // Opened only on hard and super hard levels; anything else is dressed as hard.
    const std::size_t look = type == eTypeLevel::SuperHard ? 1 : 0;

    // Each list is checked against the index on its own, so a layout with a single entry keeps its
    // authored look on super hard levels.
    if (icon && look < iconSprs.size()) {
        icon->sprite = iconSprs[look];
        icon->SetNativeSize();
    }
    // Hidden until the popup has grown; the tween's completion below switches it back on.
    if (nameTxt) nameTxt->gameObject().SetActive(false);
    if (look < colors.size())
        for (ParticleSystem* effect : particleSystems)
            if (effect) effect->startColor = colors[look];
    if (nameTxt) {
        nameTxt->text = look == 1 ? "SUPER HARD LEVEL" : "HARD LEVEL";
        if (look < colorTxts.size()) nameTxt->color = colorTxts[look];
    }
    PlaySound("Warning");
    profile.SetLevelShowRemoveAds(profile.CurLevel());

    if (bg) {
        // A fade left over from an earlier close would go on writing the colour and fight the new
        // one.
        Tweens().Kill(bg);
        bg->color = {0, 0, 0, 0};
        DOFade(*bg, PopupMotion::NOTICE_BACKDROP_ALPHA, PopupMotion::BACKDROP_IN_TIME).SetEase(Ease::Linear);
    }
    if (popup) {
        Tweens().Kill(popup);
        popup->SetLocalScale({0, 0, 1});
        Text* title = nameTxt;
        // OutBack overshoots full size and settles back, and the title appears after that.
        DOScale(*popup, Vec3{1, 1, 1}, PopupMotion::POPUP_IN_TIME).SetEase(Ease::OutBack).OnComplete([title] {
            if (title) title->gameObject().SetActive(true);
        });
    } else if (nameTxt) {
        // With no popup there is no tween to reveal the title, so it is shown at once.
        nameTxt->gameObject().SetActive(true);
    }
    // A notice shown again before it closed starts its time over.
    CancelInvoke(&NoticeHardMenu::Hide);
    // The time runs from here, so it includes the popup's growth.
    Invoke(&NoticeHardMenu::Hide, SHOW_TIME);
}

void NoticeHardMenu::Hide() {
    UIMenu::Hide();
    // If the notice is closed early, the pending call must not run Hide a second time.
    CancelInvoke(&NoticeHardMenu::Hide);
    Handle<NoticeHardMenu> self(this);
    auto off = [self] {
        if (NoticeHardMenu* menu = self.get()) menu->gameObject().SetActive(false);
    };
    PopupMotion::Close(bg, popup, std::move(off));
}

} // namespace capy
