#include <ads/AdService.h>
#include <ads/NetworkAdService.h>

namespace ads {
namespace {

AdService*& serviceInForce()
{
    static AdService* service = nullptr;
    return service;
}

} // namespace

AdService& currentAdService()
{
    if (AdService* service = serviceInForce())
        return *service;
    static NetworkAdService appService;
    return appService;
}

ScopedAdService::ScopedAdService(AdService& service)
    : ScopedReplacement(serviceInForce(), &service)
{ }

} // namespace ads
