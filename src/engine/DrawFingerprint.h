#pragma once
#include <cstdint>

#include "engine/DrawList.h"

namespace capy {

/// A 64-bit digest of everything that decides what `command` puts on screen (not its sort
/// key), with `shade` the factor its colours are drawn with: equal digests mean the same
/// pixels, so a renderer can tell a frame's unchanged commands from the last frame's.
std::uint64_t DrawFingerprint(const DrawCommand& command, float shade = 1);

} // namespace capy
