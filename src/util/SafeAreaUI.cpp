#include "util/SafeAreaUI.h"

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
    if (!rectTransform || (!isSafeBottom && !isSafeTop)) return;
    const ScreenMeasure screen = ScreenMeasure::Current();
    if (isSafeBottom) rectTransform->anchorMin = screen.minAnchor;
    if (isSafeTop) rectTransform->anchorMax = screen.maxAnchor;
}

} // namespace capy
