#pragma once
#include <functional>
#include <string>

namespace capy {

/// The one way the board and the flow code ask for a sound by name ("Confetti", "EndSub",
/// "Win"...). The sound player installs itself here when it starts; until then a request plays
/// nothing. Every request is a one-shot: loop off, no delay, volume scale 1. Main thread only.
class SoundHook {
public:
    using Player = std::function<void(const std::string& name)>;

    /// Routes every later PlaySound to `player` (empty: back to silence).
    static void Install(Player player);
    /// Plays the named sound through the installed player, or nothing.
    static void PlaySound(const std::string& name);

private:
    static Player& Current();
};

/// Shorthand for SoundHook::PlaySound.
inline void PlaySound(const std::string& name) { SoundHook::PlaySound(name); }

} // namespace capy
