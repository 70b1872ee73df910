/*
 * Combines canvas groups from the root down into one alpha and two flags, which Compose does for
 * one object and StateOf for its whole ancestry.
 */
#include "engine/CanvasGroup.h"

#include "engine/Reflect.h"

#include <vector>

#include "engine/GameObject.h"

namespace capy {

bool CanvasGroup::SetAnimatedFloat(const std::string& property, float value) {
    if (property != "alpha") return false;
    alpha = value;
    return true;
}

CanvasGroup::State CanvasGroup::Compose(State parent, const GameObject& object) {
    object.ForEachComponent<CanvasGroup>([&parent](const CanvasGroup* g) {
        if (!g->enabled()) return;
        // Resets before this group's own values apply: with 0.5 above and 0.5 here, alpha is 0.25
        // normally and 0.5 when parents are ignored.
        if (g->ignoreParentGroups) parent = {};
        parent.alpha *= g->alpha;
        parent.interactable = parent.interactable && g->interactable;
        parent.blocksRaycasts = parent.blocksRaycasts && g->blocksRaycasts;
    });
    return parent;
}

CanvasGroup::State CanvasGroup::StateOf(const GameObject& object) {
    std::vector<const GameObject*> chain;
    for (const Transform* t = &object.transform(); t; t = t->parent()) chain.push_back(&t->gameObject());
    State state;
    // The chain was gathered upwards, so it is read backwards to let a reset discard only what
    // lies above it.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) state = Compose(state, **it);
    return state;
}

void CanvasGroup::Reflect(Reflector& r) {
    r.Field("alpha", alpha);
    r.Field("interactable", interactable);
    r.Field("blocksRaycasts", blocksRaycasts);
    r.Field("ignoreParentGroups", ignoreParentGroups);
}

} // namespace capy
