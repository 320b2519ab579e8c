/*
 * Keeps one process-wide pointer to the status source and reads through it at each status call, so
 * a replacement also reaches monitors made before it.
 */
#include <reachability/Reachability.h>

#include <reachability/KernelNetworkStatus.h>

namespace reachability {
namespace {

NetworkStatusSource*& sourceInForce()
{
    static KernelNetworkStatus kernel;
    static NetworkStatusSource* source = &kernel;
    return source;
}

} // namespace

std::shared_ptr<Reachability> Reachability::reachabilityForInternetConnection()
{
    return std::make_shared<Reachability>();
}

NetworkStatus Reachability::currentReachabilityStatus() const
{
    return currentNetworkStatusSource().currentStatus();
}

NetworkStatusSource& currentNetworkStatusSource()
{
    return *sourceInForce();
}

// Only the address is kept, so the source must outlive this object.
ScopedNetworkStatusSource::ScopedNetworkStatusSource(NetworkStatusSource& source)
    : ScopedReplacement(sourceInForce(), &source)
{ }

} // namespace reachability
