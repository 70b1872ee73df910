/*
 * Opens and closes popups by tweening the backdrop's colour and the panel's scale. No state is
 * kept here: running tweens are found by their target, so each call kills those on an object
 * before animating it.
 */
#include "ui/PopupMotion.h"

#include <utility>

#include "engine/Image.h"
#include "engine/Transform.h"
#include "engine/TweenGraphic.h"
#include "engine/TweenTransform.h"

namespace capy::PopupMotion {

Tween FadeInBackdrop(Image& bg, float alpha) {
    Tweens().Kill(&bg);
    bg.color = {0, 0, 0, 0};
    return DOFade(bg, alpha, BACKDROP_IN_TIME).SetEase(Ease::Linear);
}

void Open(Image* bg, Transform* popup, float backdropAlpha) {
    if (bg) FadeInBackdrop(*bg, backdropAlpha);
    if (popup) {
        Tweens().Kill(popup);
        popup->SetLocalScale({0, 0, 0});
        DOScale(*popup, 1.0f, POPUP_IN_TIME).SetEase(Ease::OutBack);
    }
}

void Close(Image* bg, Transform* popup, std::function<void()> closed) {
    if (bg) {
        Tweens().Kill(bg);
        DOFade(*bg, 0, BACKDROP_OUT_TIME).SetEase(Ease::Linear);
    }
    if (!popup) {
        // Runs before Close returns, while the backdrop may still be fading.
        if (closed) closed();
        return;
    }
    Tweens().Kill(popup);
    DOScale(*popup, 0.0f, POPUP_OUT_TIME).SetEase(Ease::InBack).OnComplete(std::move(closed));
}

} // namespace capy::PopupMotion
