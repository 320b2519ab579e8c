// The channel list screen's ads: the banner it hands to the stream player screens, and the
// interstitials it places as it comes into view and leaves it.
#include <app/ChannelListController.h>

#include <movara/BuildSettings.h>

#include <algorithm>

namespace movara {

void ChannelListController::setupAd()
{
    setBannerView(std::make_shared<BannerView>(ads::kAdSizeBanner));
    bannerView_->setAdUnitID(
        QString::fromUtf8(settings::kBannerAdUnitId.data(), static_cast<qsizetype>(settings::kBannerAdUnitId.size())));
    bannerView_->setRootViewController(shared_from_this());
    const ads::AdRequest request = ads::AdRequest::request();
    bannerView_->setDelegate(
        std::shared_ptr<ads::BannerViewDelegate>(shared_from_this(), static_cast<ads::BannerViewDelegate*>(this)));
    bannerView_->loadRequest(request);
}

void ChannelListController::adViewWillDismissScreen(ads::BannerView&)
{ }

void ChannelListController::adViewDidDismissScreen(ads::BannerView&)
{ }

void ChannelListController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    ads::AdService& service = ads::currentAdService();
    const QRect frame = view()->frame();
    service.fetchAd(kOtherAdSpace, frame, kAdSizeCode);
    service.setDelegate(std::shared_ptr<ads::AdServiceDelegate>(shared_from_this(), this));
    if (service.isAdReady(kShownAdSpace)) {
        // A ready ad is shown at every other appearance and waits with the service at the rest.
        if (counter % 2 == 0)
            service.displayAd(kShownAdSpace, *view());
    } else {
        service.fetchAd(kShownAdSpace, frame, kAdSizeCode);
    }
    ++counter;
}

void ChannelListController::viewWillDisappear(bool animated)
{
    ads::AdService& service = ads::currentAdService();
    service.removeAd(kOtherAdSpace);
    service.setDelegate({});
    ui::ViewController::viewWillDisappear(animated);
}

void ChannelListController::adArrived(const QString&)
{
    adRetryDelay_ = kFirstAdRetryDelay;
    if (counter % 2 != 0)
        return;
    ads::currentAdService().displayAd(kShownAdSpace, *view());
}

void ChannelListController::adFailed(const QString&, const ads::AdError&)
{
    // Deferred and spaced out: a failure reported from inside the fetch would otherwise start
    // the next one at once, without end, while the network is down.
    scheduleAdRetry();
}

void ChannelListController::scheduleAdRetry()
{
    if (adRetryTimer_.isActive())
        return;
    adRetryTimer_.start(adRetryDelay_);
    adRetryDelay_ = std::min(adRetryDelay_ * 2, kMaxAdRetryDelay);
}

} // namespace movara
