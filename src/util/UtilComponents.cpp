/*
 * Ties ten component classes to the string names by which templates refer to them, so that a
 * registry filled here can go from a name to its class.
 */
#include "util/UtilComponents.h"

#include "engine/ComponentRegistry.h"
#include "util/AnimatedButton.h"
#include "util/AudioClipsHolder.h"
#include "util/CameraResize.h"
#include "util/CanvasAdapter.h"
#include "util/FillCameraView.h"
#include "util/ConfigColidder.h"
#include "util/Rotate.h"
#include "util/SafeAreaUI.h"
#include "util/ShowFps.h"
#include "util/SoundManager.h"

namespace capy {

// The strings are data as well as code: a class can be renamed freely, but changing a string, even
// the spelling "ConfigColidder", cuts off templates that use it.
void RegisterUtilComponents(ComponentRegistry& registry) {
    registry.Register<CameraResize>("CameraResize");
    registry.Register<CanvasAdapter>("CanvasAdapter");
    registry.Register<FillCameraView>("FillCameraView");
    registry.Register<SafeAreaUI>("SafeAreaUI");
    registry.Register<Rotate>("Rotate");
    registry.Register<ShowFps>("ShowFps");
    registry.Register<ConfigColidder>("ConfigColidder");
    registry.Register<AnimatedButton>("AnimatedButton");
    registry.Register<AudioClipsHolder>("AudioClipsHolder");
    // The name equals what SoundManager::TypeName returns, so keep the two in step.
    registry.Register<SoundManager>("SoundManager");
}

} // namespace capy
