#include <ads/AdService.h>
#include <ads/NetworkAdService.h>

#include <ui/Application.h>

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
    // The application first, so that it outlives the service, which observes it.
    ui::Application::sharedApplication();
    static NetworkAdService appService;
    return appService;
}

ScopedAdService::ScopedAdService(AdService& service)
    : ScopedReplacement(serviceInForce(), &service)
{ }

} // namespace ads
