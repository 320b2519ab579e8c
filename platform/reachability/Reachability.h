// The reachability monitor the screens ask before a network action: one status, read afresh
// from the current network status source at each call.
#pragma once

#include <foundation/ScopedReplacement.h>
#include <reachability/NetworkStatus.h>

#include <memory>

namespace reachability {

class Reachability {
public:
    // A monitor for the internet in general, not for a particular host.
    static std::shared_ptr<Reachability> reachabilityForInternetConnection();

    NetworkStatus currentReachabilityStatus() const;
};

// The source every monitor reads: the kernel's, unless a test has put its own in force.
NetworkStatusSource& currentNetworkStatusSource();

// Puts another status source in force for its own lifetime (tests).
class ScopedNetworkStatusSource : public foundation::ScopedReplacement<NetworkStatusSource*> {
public:
    explicit ScopedNetworkStatusSource(NetworkStatusSource& source);
};

} // namespace reachability
