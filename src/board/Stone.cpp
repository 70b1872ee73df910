/*
 * Links a stone and its cell to each other and plays the wobble. A flag admits one wobble at a
 * time, and recycling finishes the tween before the object is reused.
 */
#include "board/Stone.h"

#include "board/Cell.h"
#include "engine/GameObject.h"
#include "engine/Reflect.h"
#include "engine/TweenManager.h"
#include "engine/TweenTransform.h"

namespace capy {

void Stone::Reflect(Reflector& r) { r.Field("graphic", graphic); }

void Stone::Init(Cell* on) {
    cell = on;
    onCollided = false;
    if (!cell) return;
    cell->stone = this;
    transform().SetLocalPosition(cell->transform().localPosition());
}

void Stone::OnCollided() {
    if (onCollided || !graphic) return;
    onCollided = true;
    // A tween still running on the picture would compete with the new one for its height.
    Tweens().Kill(graphic);
    DOLocalMoveY(graphic->transform(), WOBBLE_HEIGHT, WOBBLE_TIME)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([this] { onCollided = false; });
}

void Stone::OnRecycle() {
    // Completing a yo-yo puts the picture back where it rests and clears the flag.
    if (graphic) Tweens().Kill(graphic, true);
    onCollided = false;
}

} // namespace capy
