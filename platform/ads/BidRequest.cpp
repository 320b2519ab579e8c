/*
 * Builds the bid request as a tree of JSON objects and returns it as compact UTF-8 text. One
 * impression describes the ad space; the rest describes the app, the device and how long the
 * caller waits. readBidResponse later matches the answer against the same request id and
 * kImpressionId.
 */
#include <ads/BidRequest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ads {
namespace {

// OpenRTB's device type for a personal computer.
constexpr int kDeviceTypePersonalComputer = 2;

} // namespace

QByteArray bidRequestJson(
    const QString& requestId, const AdPlacement& placement, const QSize& deviceSize, std::chrono::milliseconds tmax)
{
    // A 320x50 banner gives instl 0 and a banner object with w 320 and h 50.
    QJsonObject impression{
        {QStringLiteral("id"), kImpressionId},
        {QStringLiteral("tagid"), placement.tagId},
        {QStringLiteral("instl"), placement.interstitial ? 1 : 0},
        {QStringLiteral("banner"),
            QJsonObject{{QStringLiteral("w"), placement.size.width()}, {QStringLiteral("h"), placement.size.height()}}},
    };
    // Left out when there is no size code, as for banners, rather than sent as zero.
    if (placement.placementCode)
        impression.insert(QStringLiteral("ext"), QJsonObject{{QStringLiteral("placement"), *placement.placementCode}});

    // tmax goes in milliseconds: the default timeout of 10 seconds is sent as 10000.
    const QJsonObject request{
        {QStringLiteral("id"), requestId},
        {QStringLiteral("imp"), QJsonArray{impression}},
        {QStringLiteral("app"),
            QJsonObject{
                {QStringLiteral("name"), QStringLiteral("Movara TV")},
                {QStringLiteral("bundle"), QStringLiteral("movara-tv")},
                {QStringLiteral("ver"), QStringLiteral(MOVARA_APP_VERSION)},
            }},
        {QStringLiteral("device"),
            QJsonObject{
                {QStringLiteral("w"), deviceSize.width()},
                {QStringLiteral("h"), deviceSize.height()},
                {QStringLiteral("os"), QStringLiteral("Linux")},
                {QStringLiteral("devicetype"), kDeviceTypePersonalComputer},
            }},
        {QStringLiteral("at"), 1},
        {QStringLiteral("tmax"), static_cast<qint64>(tmax.count())},
    };
    return QJsonDocument(request).toJson(QJsonDocument::Compact);
}

} // namespace ads
