/*
 * Builds tweens that move, turn or scale a transform and hands them to the current engine's
 * manager. Most go through To with a getter and setter over one property; the path calls make
 * their own core and use Add. The lambdas and path cores hold the transform by reference, so its
 * GameObject is passed as target to end the tween when the object goes.
 */
#include "engine/TweenTransform.h"

#include "engine/GameObject.h"
#include "engine/TweenManager.h"

namespace capy {

Tween DOMove(Transform& t, Vec3 to, float duration) {
    return Tweens().To(
        &t.gameObject(), [&t] { return t.position(); }, [&t](Vec3 v) { t.SetPosition(v); }, to, duration);
}

Tween DOLocalMove(Transform& t, Vec3 to, float duration) {
    return Tweens().To(
        &t.gameObject(), [&t] { return t.localPosition(); }, [&t](Vec3 v) { t.SetLocalPosition(v); }, to, duration);
}

Tween DOLocalMoveX(Transform& t, float to, float duration) {
    return Tweens().To(
        &t.gameObject(), [&t] { return t.localPosition().x; },
        [&t](float x) {
            // Read afresh at this step: a position saved at the start would overwrite what a y
            // tween running alongside has set.
            Vec3 p = t.localPosition();
            p.x = x;
            t.SetLocalPosition(p);
        },
        to, duration);
}

Tween DOLocalMoveY(Transform& t, float to, float duration) {
    return Tweens().To(
        &t.gameObject(), [&t] { return t.localPosition().y; },
        [&t](float y) {
            // The same read-then-write, so x and z keep their present values.
            Vec3 p = t.localPosition();
            p.y = y;
            t.SetLocalPosition(p);
        },
        to, duration);
}

Tween DOScale(Transform& t, Vec3 to, float duration) {
    return Tweens().To(
        &t.gameObject(), [&t] { return t.localScale(); }, [&t](Vec3 s) { t.SetLocalScale(s); }, to, duration);
}

Tween DOScale(Transform& t, float to, float duration) { return DOScale(t, Vec3{to, to, to}, duration); }

// The angle is a plain number and takes no shortest way round: from 350 to 10 it turns back
// through 180.
Tween DOLocalRotateZ(Transform& t, float degrees, float duration) {
    return Tweens().To(
        &t.gameObject(), [&t] { return t.localEulerZ(); }, [&t](float z) { t.SetLocalEulerZ(z); }, degrees, duration);
}

Tween DORotateZ(Transform& t, float degrees, float duration) {
    return Tweens().To(
        &t.gameObject(), [&t] { return t.eulerZ(); }, [&t](float z) { t.SetEulerZ(z); }, degrees, duration);
}

// The unnamed path type, mode and resolution do not affect the result.
Tween DOPath(Transform& t, std::vector<Vec3> waypoints, float duration, PathType, PathMode, int) {
    return Tweens().Add(detail::MakePathTween(t, false, std::move(waypoints), duration), &t.gameObject());
}

// `true` makes the core read its start and write its steps in local coordinates, so the waypoints
// are local too.
Tween DOLocalPath(Transform& t, std::vector<Vec3> waypoints, float duration, PathType, PathMode, int) {
    return Tweens().Add(detail::MakePathTween(t, true, std::move(waypoints), duration), &t.gameObject());
}

} // namespace capy
