// Where the ad and usage-report clients send their requests, and their timings. The app uses
// the build-time settings; tests point a service of their own at servers on 127.0.0.1.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace ads {

struct AdSettings {
    // The OpenRTB bid endpoint; empty: every fetch fails at once.
    std::string adServerUrl;
    // The Matomo tracking endpoint and site id; either empty: no usage reports are sent.
    std::string trackerUrl;
    std::string trackerSiteId;

    // Each request (bid, image, notice, report) is given up after this long.
    std::chrono::milliseconds requestTimeout{std::chrono::seconds(10)};
    // How often a visit is kept alive while the app is active.
    std::chrono::milliseconds pingInterval{std::chrono::seconds(30)};
    // How soon reports that could not be sent are tried again.
    std::chrono::milliseconds reportRetryInterval{std::chrono::seconds(30)};
    // How often a loaded banner that is on show fetches a new ad.
    std::chrono::milliseconds bannerRefreshInterval{std::chrono::seconds(60)};
    // Reports held while they cannot be sent; later ones are dropped.
    std::size_t reportQueueLimit = 200;

    // The servers compiled into the app.
    static AdSettings fromBuildSettings();
};

} // namespace ads
