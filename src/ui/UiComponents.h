#pragma once

namespace capy {

class ComponentRegistry;

/// Registers the screen framework's component types under their template names.
void RegisterUiComponents(ComponentRegistry& registry);

} // namespace capy
