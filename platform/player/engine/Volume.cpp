/*
 * Scales 16-bit samples in place, rounding to nearest: 1001 at 0.5 becomes 501. The memcpy calls
 * avoid misaligned or aliased access to the byte buffer.
 */
#include <player/engine/Volume.h>

#include <cmath>
#include <cstring>

namespace player {

void applyVolume(std::vector<std::uint8_t>& samples, double volume)
{
    if (volume >= 1.0)
        return;
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
        std::int16_t sample;
        std::memcpy(&sample, &samples[i], sizeof sample);
        sample = static_cast<std::int16_t>(std::lround(sample * volume));
        std::memcpy(&samples[i], &sample, sizeof sample);
    }
}

} // namespace player
