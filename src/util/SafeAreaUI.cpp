#include "util/SafeAreaUI.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Reflect.h"
#include "flow/GameManager.h"

namespace capy {

void SafeAreaUI::Reflect(Reflector& r) {
    r.Field("isSafeBottom", isSafeBottom);
    r.Field("isSafeTop", isSafeTop);
}

void SafeAreaUI::Start() {
    rectTransform = gameObject().GetComponent<RectTransform>();
    screenRevision = Engine::Current().screen().revision;
    Apply();
}

void SafeAreaUI::Update() {
    const int revision = Engine::Current().screen().revision;
    if (revision == screenRevision) return;
    screenRevision = revision;
    // Panels may update before the game manager does: have it measure the new screen first.
    if (rectTransform && (isSafeBottom || isSafeTop)) GameManager::Instance()->MeasureScreenIfResized();
    Apply();
}

void SafeAreaUI::Apply() {
    // Without a flag the game manager is not even looked up, so no manager is made on demand.
    if (!rectTransform || (!isSafeBottom && !isSafeTop)) return;
    const GameManager* manager = GameManager::Instance();
    if (isSafeBottom) rectTransform->anchorMin = manager->minAnchor;
    if (isSafeTop) rectTransform->anchorMax = manager->maxAnchor;
}

} // namespace capy
