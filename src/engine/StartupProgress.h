#pragma once
#include "engine/Engine.h"

namespace capy {

/// How much of the start-up's one loading bar the platform filled before the engine ran, 0..1:
/// the page's download in the browser, nothing elsewhere. The loading scene's bar goes on from
/// there instead of filling a second time.
struct StartupProgress : EngineService {
    float shown = 0;
};

} // namespace capy
