#pragma once

namespace capy {

/// How the device reaches the network.
enum class eNetworkReachability { NotReachable = 0, ViaCarrier = 1, ViaLocalArea = 2 };

/// Device network queries. Main thread only.
class Network {
public:
    virtual ~Network() = default;
    /// The device's current reachability.
    virtual eNetworkReachability Reachability() const = 0;
};

/// Reachability set by hand (the headless driver's "network on|off"); starts on the local area network.
class LocalNetwork final : public Network {
public:
    /// What was last set.
    eNetworkReachability Reachability() const override;
    /// Sets what Reachability reports from now on.
    void SetReachability(eNetworkReachability value);

private:
    eNetworkReachability reachability = eNetworkReachability::ViaLocalArea;
};

} // namespace capy
