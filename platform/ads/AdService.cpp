#include <ads/AdService.h>

#include <foundation/Exception.h>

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
    AdService* service = serviceInForce();
    if (!service)
        throw foundation::Exception("AdServiceMissing", "no analytics and ad service is in force");
    return *service;
}

ScopedAdService::ScopedAdService(AdService& service)
    : ScopedReplacement(serviceInForce(), &service)
{ }

} // namespace ads
