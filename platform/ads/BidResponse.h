// Reading the ad server's OpenRTB 2.5 bid response: the best bid whose creative is an image
// ad (an <img>, optionally inside one link), read with libxml2's HTML parser. Anything else
// is no ad. Safe on any bytes.
#pragma once

#include <QString>
#include <QUrl>

#include <optional>
#include <string_view>

namespace ads {

struct ImageCreative {
    QUrl image;
    // Where a click leads; empty when the image has no link.
    QUrl link;
};

struct WinningBid {
    ImageCreative creative;
    // The win notice and the billing notice, requested when the ad is shown; may be empty.
    QUrl winNotice;
    QUrl billingNotice;
};

// The image ad of the markup, or none when the markup holds anything but one http(s) image
// with at most one http(s) link around it (and white space).
std::optional<ImageCreative> readImageCreative(std::string_view markup);

// The highest-priced bid for our one impression whose markup is an image ad, with the
// auction macros of its markup and notices filled in; none for an empty or unreadable answer,
// one for another request, or one without such a bid.
std::optional<WinningBid> readBidResponse(std::string_view body, const QString& requestId);

} // namespace ads
