/*
 * Gates each pulse on the enabled check, then passes it to the implementation; the local one logs
 * a word for it.
 */
#include "platform/Haptics.h"

namespace capy {

void Haptics::SetEnabledCheck(std::function<bool()> check) { isEnabled = std::move(check); }

// Asks the check anew each time, so a changed setting counts from the next pulse.
bool Haptics::IsEnabled() const { return !isEnabled || isEnabled(); }

void Haptics::Light() {
    if (IsEnabled()) PulseLight();
}

void Haptics::Medium() {
    if (IsEnabled()) PulseMedium();
}

std::vector<std::string> LocalHaptics::DrainLog() {
    std::vector<std::string> drained;
    drained.swap(log);
    return drained;
}

void LocalHaptics::PulseLight() { log.emplace_back("light"); }

void LocalHaptics::PulseMedium() { log.emplace_back("medium"); }

} // namespace capy
