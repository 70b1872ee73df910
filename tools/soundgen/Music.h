#pragma once

#include "Signal.h"

namespace capy::soundgen {

/// Name of the background track under "Musics/".
inline constexpr const char* kMusicTrack = "BGM";

/// The background loop: stereo, a whole number of bars, every tail wrapped round so that its last
/// frame runs straight into its first.
Signal MakeBackgroundLoop();

} // namespace capy::soundgen
