#pragma once
#include <functional>
#include <string>
#include <vector>

namespace capy {

/// Haptic pulses. Every implementation honours the enabled check (the profile's vibrate switch),
/// so callers pulse without asking first. Main thread only.
class Haptics {
public:
    virtual ~Haptics() = default;
    /// Sets what decides whether pulses are given; an empty check means always. The check belongs to
    /// this instance: set it again after installing another one.
    void SetEnabledCheck(std::function<bool()> isEnabled);
    /// Whether a pulse asked for now would be given.
    bool IsEnabled() const;
    /// A light pulse, when enabled.
    void Light();
    /// A medium pulse, when enabled.
    void Medium();

protected:
    /// Gives a light pulse; called only while enabled.
    virtual void PulseLight() = 0;
    /// Gives a medium pulse; called only while enabled.
    virtual void PulseMedium() = 0;

private:
    std::function<bool()> isEnabled;
};

/// Haptics of a machine with no motor: each pulse given is noted as "light" or "medium" until drained.
class LocalHaptics final : public Haptics {
public:
    /// The pulses given since the last drain, oldest first; the log is emptied.
    std::vector<std::string> DrainLog();

protected:
    void PulseLight() override;
    void PulseMedium() override;

private:
    std::vector<std::string> log;
};

} // namespace capy
