/*
 * Plays a floating warning with tweens: Show places the label, pops it to full size, drifts it
 * upwards and fades its text, and the end of the fade switches the object off.
 */
#include "menus/WarningMenu.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Reflect.h"
#include "engine/Text.h"
#include "engine/TweenGraphic.h"
#include "engine/TweenTransform.h"

namespace capy {

void WarningMenu::Reflect(Reflector& r) {
    r.Field("canDestroyOnLoad", canDestroyOnLoad);
    r.Field("warningRect", warningRect);
    r.Field("warningTxt", warningTxt);
}

void WarningMenu::Start() {
    // A warning shown before this first start is already on its way out by itself.
    if (!hasShown_) gameObject().SetActive(false);
}

void WarningMenu::Show(Vec2 anchor, const std::string& description) {
    // Set before the object is switched on, so that a Start that runs afterwards leaves the label
    // up.
    hasShown_ = true;
    gameObject().SetActive(true);
    if (warningTxt) {
        warningTxt->text = description;
        warningTxt->color.a = 1;
    }
    if (warningRect) {
        RectTransform& rect = *warningRect;
        rect.anchoredPosition = anchor;
        // The drift is registered on the rect and the pop scales its transform, so both targets
        // are cleared; an old drift would otherwise keep writing y.
        Tweens().Kill(&rect);
        Tweens().Kill(&rect.transform());
        rect.transform().SetLocalScale({0, 0, 0});
        DOScale(rect.transform(), 1.0f, 0.2f).SetEase(Ease::OutBack);
        Tweens()
            .To(
                &rect, [&rect] { return rect.anchoredPosition.y; }, [&rect](float y) { rect.anchoredPosition.y = y; },
                anchor.y + DRIFT, 1.0f)
            .SetEase(Ease::InOutSine)
            .SetDelay(0.38f);
    }
    if (warningTxt) {
        // The callback runs 1.7 s later (1.2 delay plus 0.5 fade), when the menu may be gone, so
        // it holds a handle.
        Handle<WarningMenu> self(this);
        DOFade(*warningTxt, 0, 0.5f).SetEase(Ease::InOutSine).SetDelay(1.2f).OnComplete([self] {
            if (WarningMenu* warning = self.get()) warning->gameObject().SetActive(false);
        });
    }
}

} // namespace capy
