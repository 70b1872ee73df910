/*
 * Holds one implementation of each platform service and hands out references to it. The getters
 * dereference without a check, which holds because the Install methods swap a null argument for a
 * local implementation before storing it.
 */
#include "platform/Platform.h"

namespace capy {

namespace {

struct Services {
    std::unique_ptr<KeyValueStore> store = std::make_unique<MemoryKeyValueStore>();
    std::unique_ptr<capy::Analytics> analytics = std::make_unique<LocalAnalytics>();
    std::unique_ptr<capy::Haptics> haptics = std::make_unique<LocalHaptics>();
    std::unique_ptr<capy::Network> network = std::make_unique<LocalNetwork>();
};

// Built on the first call, so code running during static initialisation in another source file can
// already use the services.
Services& Current() {
    static Services services;
    return services;
}

} // namespace

KeyValueStore& Platform::Store() { return *Current().store; }

capy::Analytics& Platform::Analytics() { return *Current().analytics; }

capy::Haptics& Platform::Haptics() { return *Current().haptics; }

capy::Network& Platform::Network() { return *Current().network; }

void Platform::InstallStore(std::unique_ptr<KeyValueStore> store) {
    if (!store) store = std::make_unique<MemoryKeyValueStore>();
    Current().store = std::move(store);
}

void Platform::InstallAnalytics(std::unique_ptr<capy::Analytics> analytics) {
    if (!analytics) analytics = std::make_unique<LocalAnalytics>();
    Current().analytics = std::move(analytics);
}

void Platform::InstallHaptics(std::unique_ptr<capy::Haptics> haptics) {
    if (!haptics) haptics = std::make_unique<LocalHaptics>();
    Current().haptics = std::move(haptics);
}

void Platform::InstallNetwork(std::unique_ptr<capy::Network> network) {
    if (!network) network = std::make_unique<LocalNetwork>();
    Current().network = std::move(network);
}

// Move-assigning a fresh set destroys all four current services, so references taken earlier from
// the getters dangle after this.
void Platform::ResetToLocal() { Current() = Services{}; }

} // namespace capy
