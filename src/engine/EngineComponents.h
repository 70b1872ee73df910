#pragma once

namespace capy {

class ComponentRegistry;

/// Registers every component type of the engine layer under its template name. The Resources
/// service calls it when it is created; a new engine component adds its line here.
void RegisterEngineComponents(ComponentRegistry& registry);

} // namespace capy
