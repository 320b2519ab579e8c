// The parameter dictionary a player is created with, and the buffering limits and switches
// it resolves to.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace player {

// A dictionary value: a number (bool, integer or double) or anything else, which is ignored.
using ParameterValue = std::variant<bool, long long, double, std::string>;
using Parameters = std::map<std::string, ParameterValue, std::less<>>;

// Seconds of decoded media to wait for before playback and whenever media runs out.
inline constexpr std::string_view kMinBufferedDurationKey = "minBufferedDuration";
// Seconds of media decoded ahead at most.
inline constexpr std::string_view kMaxBufferedDurationKey = "maxBufferedDuration";
// True: interlaced pictures are shown as they come, without deinterlacing.
inline constexpr std::string_view kDisableDeinterlacingKey = "disableDeinterlacing";

inline constexpr double kDefaultMinBufferedDurationSec = 2.0;
inline constexpr double kDefaultMaxBufferedDurationSec = 4.0;

struct Settings {
    double minBufferedDurationSec = kDefaultMinBufferedDurationSec;
    double maxBufferedDurationSec = kDefaultMaxBufferedDurationSec;
    bool deinterlacingDisabled = false;
};

// Non-numbers, negative and non-finite numbers are ignored. A maximum that would not let
// more than the minimum be decoded becomes twice the minimum.
Settings resolveParameters(const Parameters& parameters);

} // namespace player
