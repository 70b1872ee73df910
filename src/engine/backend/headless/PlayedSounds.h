#pragma once
#include <string>
#include <vector>

#include "engine/AudioService.h"
#include "engine/Engine.h"
#include "engine/backend/headless/SilentAudio.h"

namespace capy {

/// The names of the clips started since the last call, in play order ("Coin", "Button", and
/// the music track's name, "BGM", when it starts), drained from the headless sound recorder:
/// the `log.sounds` of the headless driver's state. Empty when the engine's sound backend is
/// not the headless recorder.
inline std::vector<std::string> DrainPlayedSounds(Engine& engine) {
    std::vector<std::string> names;
    AudioService* audio = engine.FindService<AudioService>();
    auto* recorder = audio ? dynamic_cast<backend::SilentAudio*>(audio->backend()) : nullptr;
    if (!recorder) return names;
    for (const backend::PlayedSound& played : recorder->DrainLog()) names.push_back(played.name);
    return names;
}

} // namespace capy
