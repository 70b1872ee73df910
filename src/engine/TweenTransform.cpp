/*
 * Turns transform properties into tweens for the current engine's tween manager. Most functions
 * wrap a property in a getter and setter pair and pass it to To, while the two path functions
 * build a core of their own and register it through Add. Both routes name the GameObject as
 * target, and its lifetime guards the transform reference the lambdas hold.
 */
#include "engine/TweenTransform.h"

#include <algorithm>
#include <cmath>
#include <memory>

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
            // Reads the position afresh at each step, so y and z written meanwhile by a
            // DOLocalMoveY or other code survive; a vector saved at the start would overwrite
            // them.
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
            Vec3 p = t.localPosition();
            p.y = y;
            t.SetLocalPosition(p);
        },
        to, duration);
}

Tween DOScale(Transform& t, Vec3 to, float duration) {
    // The goal lets the renderer draw the pictures of a growing or shrinking object from ones
    // made at its largest size, instead of making them anew at every size it passes.
    auto largest = std::make_shared<float>(std::fabs(to.y));
    // Getter and setter share `largest` through the pointer, since separate float copies would
    // hide the starting size from the setter. Shrinking from 2 to 0.5 starts it at 0.5, and the
    // getter raises it to 2.
    return Tweens().To(
        &t.gameObject(),
        [&t, largest] {
            *largest = std::max(*largest, std::fabs(t.localScale().y));
            return t.localScale();
        },
        [&t, to, largest](Vec3 s) {
            // An ease that overshoots, say to 1.1 on the way to 1, raises the goal to 1.1 from
            // that step on. Only y is measured.
            t.SetLocalScale(s);
            *largest = std::max(*largest, std::fabs(s.y));
            // At its end (within rounding) the object stands at its goal: no factor left.
            if (std::fabs(s.y - to.y) > 1e-5f * std::max(1.0f, std::fabs(to.y))) t.SetScaleGoal(*largest);
        },
        to, duration);
}

Tween DOScale(Transform& t, float to, float duration) { return DOScale(t, Vec3{to, to, to}, duration); }

// Angles are plain floats with no shortest way round: from 350 to 10 turns back through 340
// degrees.
Tween DOLocalRotateZ(Transform& t, float degrees, float duration) {
    return Tweens().To(
        &t.gameObject(), [&t] { return t.localEulerZ(); }, [&t](float z) { t.SetLocalEulerZ(z); }, degrees, duration);
}

Tween DORotateZ(Transform& t, float degrees, float duration) {
    return Tweens().To(
        &t.gameObject(), [&t] { return t.eulerZ(); }, [&t](float z) { t.SetEulerZ(z); }, degrees, duration);
}

// The path type, mode and resolution are ignored; the `false` selects world coordinates.
Tween DOPath(Transform& t, std::vector<Vec3> waypoints, float duration, PathType, PathMode, int) {
    return Tweens().Add(detail::MakePathTween(t, false, std::move(waypoints), duration), &t.gameObject());
}

Tween DOLocalPath(Transform& t, std::vector<Vec3> waypoints, float duration, PathType, PathMode, int) {
    return Tweens().Add(detail::MakePathTween(t, true, std::move(waypoints), duration), &t.gameObject());
}

} // namespace capy
