// The OpenRTB 2.5 client: asks the ad server for one ad, fetches its image, and sends the
// win and billing notices when the ad is shown. Runs its requests on the service's worker.
#pragma once

#include <ads/AdService.h>
#include <ads/AdSettings.h>
#include <ads/BidRequest.h>
#include <ads/BidResponse.h>

#include <QImage>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace ads {

class HttpWorker;

// Why a fetch gave no ad (the codes of AdError).
enum class AdErrorCode {
    InvalidRequest = 0, // no space name or ad unit
    NoFill = 1, // the server had no image ad for us
    NetworkError = 2, // no answer, or not one we can read
    NotConfigured = 3, // no ad server is set, or no root view controller
    NetworkUnreachable = 4,
};

AdError adError(AdErrorCode code);

// An ad ready to show: its image is here.
struct Ad {
    QImage image;
    QUrl link;
    QUrl winNotice;
    QUrl billingNotice;
};

class AdClient {
public:
    using Outcome = std::function<void(std::optional<Ad> ad, const AdError& error)>;

    AdClient(HttpWorker& worker, AdSettings settings);

    const AdSettings& settings() const { return settings_; }

    // Starts the fetch and returns true; the outcome comes later on the main thread. Returns
    // false, requesting nothing, when the fetch fails at once; error then says why.
    bool requestAd(const AdPlacement& placement, Outcome done, AdError& error);
    // Sends the ad's win and billing notices; their answers do not matter.
    void notifyShown(const Ad& ad);

private:
    void fetchImage(const ImageCreative& creative, const QUrl& winNotice, const QUrl& billingNotice, Outcome done);

    HttpWorker& worker_;
    AdSettings settings_;
};

} // namespace ads
