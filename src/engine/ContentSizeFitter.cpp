/*
 * Reads the preferred size of the object's LayoutGroup and writes it to the object's
 * RectTransform, on each axis set to PreferredSize.
 */
#include "engine/ContentSizeFitter.h"

#include "engine/Reflect.h"

#include "engine/GameObject.h"
#include "engine/LayoutGroup.h"
#include "engine/RectTransform.h"

namespace capy {

void ContentSizeFitter::Fit() {
    RectTransform* rt = gameObject().GetComponent<RectTransform>();
    const LayoutGroup* group = gameObject().GetComponent<LayoutGroup>();
    if (!rt || !group) return;
    // Measured once before either axis is written, so the new width cannot influence the height
    // used below.
    const Vec2 preferred = group->PreferredSize();
    if (horizontalFit == eFitMode::PreferredSize)
        rt->SetSizeWithCurrentAnchors(RectTransform::eAxis::Horizontal, preferred.x);
    if (verticalFit == eFitMode::PreferredSize)
        rt->SetSizeWithCurrentAnchors(RectTransform::eAxis::Vertical, preferred.y);
}

void ContentSizeFitter::Reflect(Reflector& r) {
    r.Field("horizontalFit", horizontalFit);
    r.Field("verticalFit", verticalFit);
}

} // namespace capy
