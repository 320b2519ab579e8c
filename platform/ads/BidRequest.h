// The OpenRTB 2.5 bid request for one ad: one impression for the requesting view.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <chrono>
#include <optional>

namespace ads {

// What one fetch asks the ad server for.
struct AdPlacement {
    // The ad space name (interstitials) or the banner's ad unit identifier.
    QString tagId;
    bool interstitial = false;
    // The requesting view's size in whole points.
    QSize size;
    // The size code given with the fetch, sent as the placement number.
    std::optional<int> placementCode;
};

// The impression's id in every request; a bid must name it.
inline const QString kImpressionId = QStringLiteral("1");

// The request's JSON text. The device size is the main screen's; tmax the time we wait.
QByteArray bidRequestJson(
    const QString& requestId, const AdPlacement& placement, const QSize& deviceSize, std::chrono::milliseconds tmax);

} // namespace ads
