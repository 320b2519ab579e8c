// The three answers of the reachability monitor, and the source that gives them.
#pragma once

namespace reachability {

enum class NetworkStatus {
    NotReachable = 0,
    ReachableViaWiFi = 1,
    ReachableViaWWAN = 2,
};

// Reads the network state at the moment of the call; never caches and never sends anything.
class NetworkStatusSource {
public:
    virtual ~NetworkStatusSource() = default;
    virtual NetworkStatus currentStatus() = 0;
};

} // namespace reachability
