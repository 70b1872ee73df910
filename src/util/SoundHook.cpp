#include "util/SoundHook.h"

namespace capy {

SoundHook::Player& SoundHook::Current() {
    static Player player;
    return player;
}

void SoundHook::Install(Player player) { Current() = std::move(player); }

void SoundHook::PlaySound(const std::string& name) {
    // Copied so a player that reinstalls itself while playing stays alive for this call.
    if (Player player = Current()) player(name);
}

} // namespace capy
