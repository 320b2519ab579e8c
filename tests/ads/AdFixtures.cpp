/*
 * Builds the test side of an ad exchange: settings that point at a recording server, and a handler
 * that answers auctions, serves the image and accepts everything else. An auction answer echoes
 * the id read from the request and carries markup built beforehand. Its notice addresses start as
 * placeholders and are pointed at the same server just before sending, so that tests can read the
 * notices back as recorded requests.
 */
#include <ads/AdFixtures.h>

#include <QBuffer>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace adtest {

ads::AdSettings settingsFor(const RecordingServer& server)
{
    ads::AdSettings settings;
    settings.adServerUrl = server.url(kAuctionPath);
    settings.trackerUrl = server.url(kTrackerPath);
    settings.trackerSiteId = "7";
    settings.requestTimeout = std::chrono::seconds(3);
    settings.pingInterval = std::chrono::hours(1);
    settings.reportRetryInterval = std::chrono::hours(1);
    settings.bannerRefreshInterval = std::chrono::hours(1);
    return settings;
}

std::string pngBytes(const QColor& colour, const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// Text that is not a JSON object, or has no string id, yields an empty string.
std::string requestIdOf(const std::string& bidRequest)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(bidRequest))
        .object()
        .value(QStringLiteral("id"))
        .toString()
        .toStdString();
}

// The markup passes through QJsonDocument so that its quotes are escaped: a="b" becomes
// "adm":"a=\"b\"". The request id is inserted as it is, so it must need no escaping. The price and
// impression macros are left for the service to fill in.
std::string bidResponseFor(const std::string& requestId, const std::string& markup)
{
    const std::string quoted = QJsonDocument(QJsonObject{{QStringLiteral("adm"), QString::fromStdString(markup)}})
                                   .toJson(QJsonDocument::Compact)
                                   .toStdString();
    // {"adm":"..."} without its braces, so that the bid keeps its other members as written.
    const std::string adm = quoted.substr(1, quoted.size() - 2);
    return R"({"id":")" + requestId + R"(","seatbid":[{"seat":"s1","bid":[{"id":"b1","impid":"1","price":1.5,)" + adm
        + R"(,"nurl":"NOTICE/win?price=${AUCTION_PRICE}","burl":"NOTICE/bill?imp=${AUCTION_IMP_ID}"}]}]})";
}

std::string imageMarkup(const RecordingServer& server)
{
    return "<a href=\"" + kClickUrl + "\"><img src=\"" + server.url(kImagePath) + "\" width=\"320\"></a>";
}

void serveAds(RecordingServer& server, const QColor& colour, std::function<std::string(const RecordingServer&)> markup)
{
    serveAdsWithImage(server, pngBytes(colour, QSize(64, 40)), std::move(markup));
}

void serveAdsWithImage(
    RecordingServer& server, std::string image, std::function<std::string(const RecordingServer&)> markup)
{
    // Both strings are worked out now and captured by value, so the handler needs no reference to
    // the server.
    const std::string notices = server.url("");
    const std::string adm = markup(server);
    server.setHandler([image = std::move(image), notices, adm](const RecordedRequest& request) {
        if (request.path == kAuctionPath) {
            std::string body = bidResponseFor(requestIdOf(request.body), adm);
            // Each pass replaces the six letters of NOTICE, turning NOTICE/win into the server's
            // own /win address. The loop ends because a server address does not contain that word.
            for (std::size_t at; (at = body.find("NOTICE")) != std::string::npos;)
                body.replace(at, 6, notices);
            return testsupport::Answer{200, body, "application/json"};
        }
        if (request.path == kImagePath)
            return testsupport::Answer{200, image, "image/png"};
        // Win and billing notices land here, as do tracker calls; the server's record of them is
        // what tests inspect.
        return testsupport::Answer{200, "ok", "text/plain"};
    });
}

// Events are processed while waiting, so results delivered through the main loop can arrive. A
// condition that already holds returns at once.
bool waitUntil(const std::function<bool()>& condition, int boundMs)
{
    return QTest::qWaitFor(condition, boundMs);
}

} // namespace adtest
