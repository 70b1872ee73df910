#pragma once
#include "engine/CanvasGroup.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/TweenManager.h"

namespace capy {

// Tweens of interface properties, built on the tween service's generic To. Each names the
// component it acts on as its target, so Tweens().Kill(&image) stops it.

/// Tweens a graphic's colour alpha (images, texts, the tutorial's dark panel).
inline Tween DOFade(Graphic& graphic, float alpha, float duration) {
    return Tweens().To(
        &graphic, [&graphic] { return graphic.color.a; }, [&graphic](float a) { graphic.color.a = a; }, alpha,
        duration);
}

/// Tweens a world sprite's tint alpha (the dark backdrop over the board).
inline Tween DOFade(SpriteRenderer& sprite, float alpha, float duration) {
    return Tweens().To(
        &sprite, [&sprite] { return sprite.color.a; }, [&sprite](float a) { sprite.color.a = a; }, alpha, duration);
}

/// Tweens a canvas group's alpha.
inline Tween DOFade(CanvasGroup& group, float alpha, float duration) {
    return Tweens().To(
        &group, [&group] { return group.alpha; }, [&group](float a) { group.alpha = a; }, alpha, duration);
}

/// Tweens an image's fill amount (kept within 0..1).
inline Tween DOFillAmount(Image& image, float fill, float duration) {
    return Tweens().To(
        &image, [&image] { return image.fillAmount; }, [&image](float f) { image.SetFillAmount(f); }, fill, duration);
}

/// Tweens a rectangle's anchored position.
inline Tween DOAnchorPos(RectTransform& rect, Vec2 to, float duration) {
    return Tweens().To(
        &rect, [&rect] { return rect.anchoredPosition; }, [&rect](Vec2 p) { rect.anchoredPosition = p; }, to, duration);
}

/// Tweens a rectangle's size beyond its anchors.
inline Tween DOSizeDelta(RectTransform& rect, Vec2 to, float duration) {
    return Tweens().To(
        &rect, [&rect] { return rect.sizeDelta; }, [&rect](Vec2 s) { rect.sizeDelta = s; }, to, duration);
}

} // namespace capy
