/*
 * Shows a tutorial step by shrinking a hole in a dark panel onto a target, then revealing the text
 * with a hand or an arrow. Both show methods first put away the pointers and text of the previous
 * step and kill its hole tween, since all steps share the same objects. The blocker is on while
 * the hole closes, and the tween's completion lifts it. A hand step without a hole skips all this
 * and plays its animation at once.
 */
#include "ui/TutorialUI.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Reflect.h"
#include "engine/Text.h"
#include "engine/TweenGraphic.h"
#include "engine/TweenTransform.h"

namespace capy {

namespace {
// Both overloads accept null, so a part that is not set is skipped.
void SetActive(Component* c, bool active) {
    if (c) c->gameObject().SetActive(active);
}
void SetActive(GameObject* go, bool active) {
    if (go) go->SetActive(active);
}
void Place(RectTransform* rect, Vec2 anchoredPosition) {
    if (rect) rect->anchoredPosition = anchoredPosition;
}
} // namespace

void TutorialUI::Reflect(Reflector& r) {
    r.Field("anim", anim);
    r.Field("unmaskPanel", unmaskPanel);
    r.Field("unmaskRect", unmaskRect);
    r.Field("contentTxt", contentTxt);
    r.Field("contentRect", contentRect);
    r.Field("handRect", handRect);
    r.Field("arrowRect", arrowRect);
    r.Field("blockUI", blockUI);
}

// Hides the text and ends the pulse a hand step may have left on it. That pulse loops without end,
// so it has to be killed, and the scale is put back because it can stop anywhere between 1 and
// 1.1.
void TutorialUI::ResetText() {
    if (!contentTxt) return;
    Transform& text = contentTxt->transform();
    text.gameObject().SetActive(false);
    Tweens().Kill(&text);
    text.SetLocalScale({1, 1, 1});
}

void TutorialUI::ShowHandTutorial(const std::string& animName, const std::string& content, Vec2 sizeUnmask,
                                  Vec2 pointUnmask, Vec2 contentPos, Vec2 handAnchorPos) {
    gameObject().SetActive(true);
    SetActive(handRect, false);
    SetActive(arrowRect, false);
    SetActive(contentRect, false);
    if (contentTxt) contentTxt->text = content;
    Place(contentRect, contentPos);
    Place(handRect, handAnchorPos);
    ResetText();
    animName_ = animName;
    // A hole still closing from an earlier show must not finish onto this one.
    if (unmaskRect) Tweens().Kill(unmaskRect);

    // The squared length is compared, so a size shorter than 0.00001 counts as none: {0, 0} takes
    // this branch, {100, 100} gives 20000 and gets a hole.
    if (sizeUnmask.x * sizeUnmask.x + sizeUnmask.y * sizeUnmask.y < 1e-10f) {
        SetActive(blockUI, false);
        SetActive(unmaskPanel, false);
        SetActive(unmaskRect, false);
        SetActive(handRect, true);
        if (anim) anim->Play(animName, 0);
        return;
    }

    SetActive(blockUI, true);
    SetActive(unmaskPanel, true);
    SetActive(unmaskRect, true);
    if (!unmaskRect) return;
    unmaskRect->sizeDelta = {HOLE_START_SIZE, HOLE_START_SIZE};
    // The completion runs after this call has returned, so it holds its own copy of animName
    // rather than the caller's reference.
    DOSizeDelta(*unmaskRect, sizeUnmask, HOLE_CLOSE_TIME).SetEase(Ease::Linear).OnComplete([this, animName] {
        if (contentTxt) {
            contentTxt->gameObject().SetActive(true);
            DOScale(contentTxt->transform(), Vec3{1.1f, 1.1f, 1.1f}, 0.5f)
                .SetEase(Ease::Linear)
                .SetLoops(-1, LoopType::Yoyo);
        }
        SetActive(handRect, true);
        SetActive(contentRect, true);
        SetActive(blockUI, false);
        if (anim) anim->Play(animName, 0);
    });
    // The tween drives only the size, so the position can be set after it has been created.
    unmaskRect->anchoredPosition = pointUnmask;
}

void TutorialUI::ShowArrowTutorial(const std::string& content, Vec2 size, Vec2 pointUnmask, Vec2 contentPos,
                                   Vec2 arrowAnchorPos, float angleArrow) {
    SetActive(unmaskPanel, true);
    // A hand-only tutorial before this one switched the hole off; without it the dark panel
    // would cover, and block, the whole screen.
    SetActive(unmaskRect, true);
    gameObject().SetActive(true);
    SetActive(handRect, false);
    SetActive(arrowRect, false);
    if (contentTxt) contentTxt->text = content;
    Place(contentRect, contentPos);
    Place(unmaskRect, pointUnmask);
    Place(arrowRect, arrowAnchorPos);
    if (arrowRect) arrowRect->transform().SetLocalEulerZ(angleArrow);
    ResetText();
    animName_.clear();
    if (unmaskRect) Tweens().Kill(unmaskRect);

    SetActive(blockUI, true);
    if (!unmaskRect) return;
    unmaskRect->sizeDelta = {HOLE_START_SIZE, HOLE_START_SIZE};
    // Unlike the hand step, the text stays at its normal size here and no animation is played.
    DOSizeDelta(*unmaskRect, size, HOLE_CLOSE_TIME).SetEase(Ease::Linear).OnComplete([this] {
        SetActive(contentTxt, true);
        SetActive(arrowRect, true);
        SetActive(contentRect, true);
        SetActive(blockUI, false);
    });
}

// Tweens are left alone here; the next show kills the hole's and the text's before reusing them.
void TutorialUI::Hide() { gameObject().SetActive(false); }

} // namespace capy
