#pragma once
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace capy {

/// The T a collider belongs to: on the collider's object or the nearest ancestor that has one.
/// Board pieces keep their collider on their root, but a template may put it on a child.
template <class T>
T* ColliderOwner(const Collider2D* collider) {
    if (!collider) return nullptr;
    for (const Transform* t = &collider->transform(); t; t = t->parent())
        if (T* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
}

} // namespace capy
