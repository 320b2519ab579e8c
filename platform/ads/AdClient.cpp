/*
 * Turns one ad request into two HTTP exchanges in a row: a bid request to the ad server, then a
 * download of the winning bid's picture. Both run on the shared worker, and the caller's callback
 * gets either a complete Ad or an error. Reasons known beforehand are returned at once instead,
 * without using the callback. The notice addresses travel inside the Ad until notifyShown sends
 * them.
 */
#include <ads/AdClient.h>
#include <ads/BidResponse.h>
#include <ads/HttpWorker.h>

#include <reachability/Reachability.h>
#include <ui/Screen.h>

#include <QUuid>

namespace ads {
namespace {

// Larger images are given up: a banner or a full-screen picture needs far less.
constexpr std::size_t kMaxImageBytes = 8 * 1024 * 1024;

// There is no default case, so the compiler can warn when a code is added without a text; a value
// outside the enum falls through to an empty string.
QString describe(AdErrorCode code)
{
    switch (code) {
    case AdErrorCode::InvalidRequest: return QStringLiteral("The ad request names no ad space.");
    case AdErrorCode::NoFill: return QStringLiteral("The ad server has no ad to show.");
    case AdErrorCode::NetworkError:
        return QStringLiteral("The ad server could not be reached or gave no readable answer.");
    case AdErrorCode::NotConfigured: return QStringLiteral("Ads are not set up.");
    case AdErrorCode::NetworkUnreachable: return QStringLiteral("The network is unreachable.");
    }
    return {};
}

} // namespace

AdError adError(AdErrorCode code)
{
    return AdError{static_cast<int>(code), describe(code)};
}

AdClient::AdClient(HttpWorker& worker, AdSettings settings)
    : worker_(worker)
    , settings_(std::move(settings))
{ }

bool AdClient::requestAd(const AdPlacement& placement, Outcome done, AdError& error)
{
    // The checks run before anything is submitted, so a false return means that done is dropped
    // uncalled and error holds the reason.
    if (placement.tagId.isEmpty()) {
        error = adError(AdErrorCode::InvalidRequest);
        return false;
    }
    if (settings_.adServerUrl.empty()) {
        error = adError(AdErrorCode::NotConfigured);
        return false;
    }
    if (reachability::currentNetworkStatusSource().currentStatus() == reachability::NetworkStatus::NotReachable) {
        error = adError(AdErrorCode::NetworkUnreachable);
        return false;
    }

    // A fresh id for each request; readBidResponse refuses an answer that does not repeat it.
    const QString requestId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QByteArray json
        = bidRequestJson(requestId, placement, ui::Screen::mainScreen().bounds().size(), settings_.requestTimeout);
    HttpRequest request;
    request.method = "POST";
    request.url = settings_.adServerUrl;
    request.headers = {"Content-Type: application/json", "x-openrtb-version: 2.5"};
    request.body = json.toStdString();
    request.timeout = settings_.requestTimeout;
    // The callback uses this to start the second request, so the client must still exist when the
    // answer is delivered.
    worker_.submit(std::move(request), [this, requestId, done = std::move(done)](HttpResponse response) {
        if (response.status == 204) {
            done(std::nullopt, adError(AdErrorCode::NoFill));
            return;
        }
        if (response.status != 200) {
            done(std::nullopt, adError(AdErrorCode::NetworkError));
            return;
        }
        // A 200 without a usable bid counts as NoFill; NetworkError stands for other statuses and
        // for a missing picture.
        std::optional<WinningBid> bid = readBidResponse(response.body, requestId);
        if (!bid) {
            done(std::nullopt, adError(AdErrorCode::NoFill));
            return;
        }
        fetchImage(bid->creative, bid->winNotice, bid->billingNotice, std::move(done));
    });
    return true;
}

void AdClient::fetchImage(const ImageCreative& creative, const QUrl& winNotice, const QUrl& billingNotice, Outcome done)
{
    HttpRequest request;
    request.url = creative.image.toString(QUrl::FullyEncoded).toStdString();
    request.timeout = settings_.requestTimeout;
    request.maxBodyBytes = kMaxImageBytes;
    request.decodeImage = true;
    worker_.submit(std::move(request),
        [link = creative.link, winNotice, billingNotice, done = std::move(done)](HttpResponse response) {
            if (response.image.isNull()) {
                done(std::nullopt, adError(AdErrorCode::NetworkError));
                return;
            }
            done(Ad{std::move(response.image), link, winNotice, billingNotice}, AdError{});
        });
}

void AdClient::notifyShown(const Ad& ad)
{
    // The win notice is submitted before the billing one. A notice the bidder left out or wrote
    // unusably is an empty URL here and is skipped.
    for (const QUrl& notice : {ad.winNotice, ad.billingNotice}) {
        if (notice.isEmpty())
            continue;
        HttpRequest request;
        request.url = notice.toString(QUrl::FullyEncoded).toStdString();
        request.timeout = settings_.requestTimeout;
        request.maxBodyBytes = 64 * 1024;
        worker_.submit(std::move(request), [](HttpResponse) {});
    }
}

} // namespace ads
