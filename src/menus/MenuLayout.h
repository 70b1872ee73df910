#pragma once
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"

namespace capy {

/// The world position of `transform` (screen pixels for an interface object), with its
/// rectangle laid out first so a layout change made this frame is already in it.
inline Vec3 LaidOutPosition(Transform& transform) {
    if (auto* rect = transform.gameObject().GetComponent<RectTransform>()) rect->Refresh();
    return transform.position();
}

} // namespace capy
