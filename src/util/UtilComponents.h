#pragma once

namespace capy {

class ComponentRegistry;

/// Registers the screen-adaptation, small-behaviour and sound components (CameraResize,
/// CanvasAdapter, SafeAreaUI, Rotate, ShowFps, ConfigColidder, AnimatedButton,
/// AudioClipsHolder, SoundManager) under their template names. AutoDestroy is registered with
/// the board's components. Called once at start-up, before the first scene or template is built.
void RegisterUtilComponents(ComponentRegistry& registry);

} // namespace capy
