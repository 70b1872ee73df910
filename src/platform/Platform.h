#pragma once
#include <memory>

#include "platform/Analytics.h"
#include "platform/Haptics.h"
#include "platform/KeyValueStore.h"
#include "platform/Network.h"

namespace capy {

/// The process-wide services beyond the engine. Each starts as a local stand-in (memory store,
/// local analytics, haptics and network) so nothing breaks before the app installs the real ones.
/// References stay valid until the service is replaced. Main thread only.
class Platform {
public:
    /// The key-value store the profile writes through to.
    static KeyValueStore& Store();
    /// The analytics service.
    static capy::Analytics& Analytics();
    /// The haptic pulses.
    static capy::Haptics& Haptics();
    /// Device network reachability.
    static capy::Network& Network();

    /// Replaces the store (the old one is closed and destroyed); null puts back a memory store.
    static void InstallStore(std::unique_ptr<KeyValueStore> store);
    /// Replaces the analytics service; null puts back the local one.
    static void InstallAnalytics(std::unique_ptr<capy::Analytics> analytics);
    /// Replaces the haptics; null puts back the local one.
    static void InstallHaptics(std::unique_ptr<capy::Haptics> haptics);
    /// Replaces the network queries; null puts back the local one.
    static void InstallNetwork(std::unique_ptr<capy::Network> network);
    /// Puts back every local stand-in, as at process start.
    static void ResetToLocal();
};

} // namespace capy
