/*
 * Reports whatever reachability was last set, without asking the device.
 */
#include "platform/Network.h"

namespace capy {

eNetworkReachability LocalNetwork::Reachability() const { return reachability; }

void LocalNetwork::SetReachability(eNetworkReachability value) { reachability = value; }

} // namespace capy
