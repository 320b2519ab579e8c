/*
 * Copies the build-time server addresses and site id into a fresh AdSettings, whose timings and
 * queue limit keep their defaults.
 */
#include <ads/AdSettings.h>

#include <movara/BuildSettings.h>

namespace ads {

AdSettings AdSettings::fromBuildSettings()
{
    AdSettings settings;
    settings.adServerUrl = std::string(settings::kAdServerUrl);
    settings.trackerUrl = std::string(settings::kTrackerUrl);
    settings.trackerSiteId = std::string(settings::kTrackerSiteId);
    return settings;
}

} // namespace ads
