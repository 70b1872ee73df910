/*
 * Copies safe-area anchors onto a panel, at start and when the screen's revision changes.
 */
#include "util/SafeAreaUI.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Reflect.h"
#include "util/ScreenMeasure.h"

namespace capy {

void SafeAreaUI::Reflect(Reflector& r) {
    r.Field("isSafeBottom", isSafeBottom);
    r.Field("isSafeTop", isSafeTop);
}

void SafeAreaUI::Start() {
    rectTransform = gameObject().GetComponent<RectTransform>();
    // Recording the revision here keeps the first Update from repeating the work when the screen
    // has not changed.
    screenRevision = Engine::Current().screen().revision;
    Apply();
}

void SafeAreaUI::Update() {
    const int revision = Engine::Current().screen().revision;
    if (revision == screenRevision) return;
    screenRevision = revision;
    Apply();
}

void SafeAreaUI::Apply() {
    if (!rectTransform || (!isSafeBottom && !isSafeTop)) return;
    const ScreenMeasure screen = ScreenMeasure::Current();
    // The whole corner is assigned, so this flag moves the left edge as well as the bottom one;
    // isSafeTop likewise moves the right edge.
    if (isSafeBottom) rectTransform->anchorMin = screen.minAnchor;
    if (isSafeTop) rectTransform->anchorMax = screen.maxAnchor;
}

} // namespace capy
