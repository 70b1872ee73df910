#pragma once
#include <functional>
#include <string>

#include "engine/Engine.h"

namespace capy::app {

/// What `capy --bench-frames` plays.
struct BenchOptions {
    /// Frames to time; 0: no benchmark, the ordinary game.
    int frames = 0;
    int level = 40;
    /// "none", "win" or "lose": the screen shown over the board while timing.
    std::string popup = "none";
    /// Only clear and present: the window's own floor, for comparison.
    bool bare = false;
    /// Instead of timing frames, the share of a core the whole process uses over this many
    /// seconds of the scene standing still, run as a player runs it (vsync, unchanged frames
    /// left out); 0: time frames.
    int idleSeconds = 0;
    /// Stay on the home screen instead of playing the level.
    bool home = false;
};

/// Whether `name` is a popup the benchmark can show.
bool IsBenchPopup(const std::string& name);

/// Seeds a memory-only profile for the benchmark (the level, every introduction seen) and
/// installs the service that sets the scene up, times the frames and quits. Call after
/// InstallGame (with a memory store) and once the window is open (vsync and pacing off); `quit` ends the loop.
/// The game scene is opened by the service, not by the caller.
void InstallBench(Engine& engine, const BenchOptions& options, std::function<void()> quit);

} // namespace capy::app
