/*
 * Turns pointer events into a press effect and a click. Down and up share isCLicked, which pairs
 * each shrink with one restore, while pointer clicks and Press meet in Click.
 */
#include "util/AnimatedButton.h"

#include "engine/Reflect.h"
#include "engine/Transform.h"
#include "util/SoundManager.h"

namespace capy {

void AnimatedButton::Reflect(Reflector& r) {
    r.Field("interactable", interactable);
    r.Field("tf", tf, Reflector::eOptional);
}

void AnimatedButton::OnPointerDown(const PointerEventData&) {
    if (!interactable) return;
    // The held check stops a second down from shrinking again, to 0.81.
    if (tf && !isCLicked) tf->SetLocalScale(tf->localScale() * PRESSED_SCALE);
    isCLicked = true;
}

void AnimatedButton::OnPointerUp(const PointerEventData&) {
    if (!interactable) return;
    if (tf && isCLicked) {
        const Vec3 s = tf->localScale();
        // Dividing undoes the factor without a stored original: 1 becomes 0.9, then 1 again.
        tf->SetLocalScale({s.x / PRESSED_SCALE, s.y / PRESSED_SCALE, s.z / PRESSED_SCALE});
    }
    isCLicked = false;
}

void AnimatedButton::OnPointerClick(const PointerEventData&) {
    if (interactable && isActiveAndEnabled()) Click();
}

void AnimatedButton::Press() {
    if (isActiveAndEnabled()) Click();
}

void AnimatedButton::Click() {
    if (SoundManager* player = SoundManager::instance) player->PlaySound("Button");
    onClick.Invoke();
}

} // namespace capy
