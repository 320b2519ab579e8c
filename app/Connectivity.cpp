/*
 * Takes one status reading per call; a null monitor counts as offline, any status but NotReachable
 * as online.
 */
#include <app/Connectivity.h>

#include <reachability/Reachability.h>

namespace movara {

bool internetIsReachable()
{
    const std::shared_ptr<reachability::Reachability> monitor
        = reachability::Reachability::reachabilityForInternetConnection();
    return monitor && monitor->currentReachabilityStatus() != reachability::NetworkStatus::NotReachable;
}

} // namespace movara
