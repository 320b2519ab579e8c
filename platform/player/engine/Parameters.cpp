/*
 * Starts from the default Settings and overwrites only what the dictionary gives in a usable form.
 * Numbers are looked up first by type, then durations also by range, and the two limits are
 * compared once both are known.
 */
#include <player/engine/Parameters.h>

#include <cmath>
#include <optional>

namespace player {
namespace {

std::optional<double> numberAt(const Parameters& parameters, std::string_view key)
{
    const auto found = parameters.find(key);
    if (found == parameters.end())
        return std::nullopt;
    return std::visit(
        [](const auto& value) -> std::optional<double> {
            using T = std::decay_t<decltype(value)>;
            // A bool passes as 0 or 1, so a switch may be given as a bool or as a number.
            if constexpr (std::is_same_v<T, std::string>)
                return std::nullopt;
            else
                return static_cast<double>(value);
        },
        found->second);
}

std::optional<double> durationAt(const Parameters& parameters, std::string_view key)
{
    const auto number = numberAt(parameters, key);
    if (!number || !std::isfinite(*number) || *number < 0)
        return std::nullopt;
    return number;
}

} // namespace

Settings resolveParameters(const Parameters& parameters)
{
    Settings settings;
    if (const auto minimum = durationAt(parameters, kMinBufferedDurationKey))
        settings.minBufferedDurationSec = *minimum;
    if (const auto maximum = durationAt(parameters, kMaxBufferedDurationKey))
        settings.maxBufferedDurationSec = *maximum;
    // With a minimum of 5 and no maximum given, the default 4 becomes 10; two zeros stay 0.
    if (settings.maxBufferedDurationSec <= settings.minBufferedDurationSec)
        settings.maxBufferedDurationSec = 2 * settings.minBufferedDurationSec;
    if (const auto disabled = numberAt(parameters, kDisableDeinterlacingKey))
        settings.deinterlacingDisabled = *disabled != 0;
    return settings;
}

} // namespace player
