#pragma once

namespace capy {

class ComponentRegistry;

/// Registers the screen manager, the HUD, the wallet, the screens around play and the home
/// path's badge under their template names.
void RegisterMenuComponents(ComponentRegistry& registry);

} // namespace capy
