#pragma once
#include <memory>
#include <string>

#include "engine/AudioBackend.h"

namespace capy::backend {

/// The SDL_mixer sound device behind an SDL-free interface; nullptr and `error` set when no
/// audio device opens.
std::unique_ptr<AudioBackend> OpenSdlAudio(std::string& error);

} // namespace capy::backend
