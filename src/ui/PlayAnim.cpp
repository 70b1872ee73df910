/*
 * Hides the animator's object at start, then shows it and plays the state from a delayed call;
 * without an animator nothing is scheduled.
 */
#include "ui/PlayAnim.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Reflect.h"

namespace capy {

void PlayAnim::Reflect(Reflector& r) {
    r.Field("animator", animator);
    r.Field("anim", anim);
}

void PlayAnim::Start() {
    if (!animator) return;
    animator->gameObject().SetActive(false);
    Invoke(&PlayAnim::Play, DELAY);
}

void PlayAnim::Play() {
    if (!animator) return;
    animator->gameObject().SetActive(true);
    animator->Play(anim, 0);
}

} // namespace capy
