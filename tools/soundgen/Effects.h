#pragma once

#include <string>
#include <vector>

#include "Signal.h"

namespace capy::soundgen {

/// A finished clip and its path under the output folder, e.g. "Sounds/Coin.wav".
struct Clip {
    std::string path;
    Signal signal;
};

/// Every sound effect of the game, mono, faded at both ends and level-set below −3 dBFS.
std::vector<Clip> MakeEffects();

} // namespace capy::soundgen
