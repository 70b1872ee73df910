#pragma once
#include <nlohmann/json.hpp>

namespace capy {

class Component;
class GameObject;

/// One object as JSON: {name, path, active, activeInHierarchy, layer, transform: {localPosition,
/// position (world), rotation and scale (local)}, components: [InspectComponent...]}.
nlohmann::json Inspect(GameObject& object);
/// One component as JSON: {type, enabled, fields: {every reflected field}}; references are
/// written as paths from the scene root ("Board/Cell_3:Cell" for a component).
nlohmann::json InspectComponent(Component& component);

} // namespace capy
