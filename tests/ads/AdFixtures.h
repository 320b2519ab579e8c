// What the ad and tracking tests share: settings pointing at a recording server, a served
// image ad, a delegate that records what it hears, and waiting on the main loop.
#pragma once

#include <ads/AdService.h>
#include <ads/AdSettings.h>
#include <ads/RecordingServer.h>

#include <QColor>
#include <QSize>
#include <QStringList>

#include <functional>
#include <string>

namespace adtest {

inline const std::string kAuctionPath = "/openrtb2/auction";
inline const std::string kTrackerPath = "/matomo.php";
inline const std::string kImagePath = "/creative.png";
inline const std::string kWinPath = "/win";
inline const std::string kBillPath = "/bill";
inline const std::string kClickUrl = "https://advertiser.example/landing?from=movara";

// Both servers on the recording server, short time-outs, no pings or refreshes unless set.
ads::AdSettings settingsFor(const RecordingServer& server);

// A PNG of one colour.
std::string pngBytes(const QColor& colour, const QSize& size);

// The id of a bid request, or empty.
std::string requestIdOf(const std::string& bidRequest);

// A bid response for the request with one bid of that markup (and win and billing notices).
std::string bidResponseFor(const std::string& requestId, const std::string& markup);

// The markup of an image ad served by the server, inside a link to kClickUrl.
std::string imageMarkup(const RecordingServer& server);

// Makes the server an ad exchange that answers each bid request with the markup (an image ad
// by default), serves the image, and takes the notices.
void serveAds(RecordingServer& server, const QColor& colour = Qt::red,
    std::function<std::string(const RecordingServer&)> markup = imageMarkup);
// The same with an image of these bytes.
void serveAdsWithImage(RecordingServer& server, std::string image,
    std::function<std::string(const RecordingServer&)> markup = imageMarkup);

class RecordingDelegate : public ads::AdServiceDelegate {
public:
    QStringList heard;
    void adArrived(const QString& adSpace) override { heard << QStringLiteral("arrived ") + adSpace; }
    void adFailed(const QString& adSpace, const ads::AdError& error) override
    {
        heard << QStringLiteral("failed %1 %2").arg(adSpace).arg(error.code);
    }
};

// Runs the main loop until the condition holds or the bound passes; whether it held.
bool waitUntil(const std::function<bool()>& condition, int boundMs = 5000);

} // namespace adtest
