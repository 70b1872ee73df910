/*
 * Builds a JSON snapshot of a game object, its transform and its components. Inspect gathers the
 * object's own data and calls InspectComponent for each live component, whose fields are written
 * by FieldWriter.
 */
#include "engine/Inspector.h"

#include "engine/FieldWriter.h"
#include "engine/GameObject.h"
#include "engine/JsonValue.h"

namespace capy {

using nlohmann::json;

json InspectComponent(Component& component) {
    return {{"type", ComponentRegistry::NameOf(component)},
            {"enabled", component.enabled()},
            {"fields", FieldWriter().Write(component)}};
}

json Inspect(GameObject& object) {
    // The snapshot gives the position both as localPosition and as position, while rotation is the
    // local z angle alone and scale is the local one.
    const Transform& t = object.transform();
    json components = json::array();
    for (const auto& c : object.components())
        if (!c->IsPendingDestroy()) components.push_back(InspectComponent(*c));
    return {{"name", object.name},
            {"path", object.Path()},
            {"active", object.activeSelf()},
            {"activeInHierarchy", object.activeInHierarchy()},
            {"layer", object.layer},
            {"transform",
             {{"localPosition", JsonValue::Write(t.localPosition())},
              {"position", JsonValue::Write(t.position())},
              {"rotation", JsonValue::Write(t.localEulerZ())},
              {"scale", JsonValue::Write(t.localScale())}}},
            {"components", std::move(components)}};
}

} // namespace capy
