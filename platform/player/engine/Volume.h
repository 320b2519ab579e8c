// Turns the sound down in the output format's samples, before they go to the sink.
#pragma once

#include <cstdint>
#include <vector>

namespace player {

// Scales interleaved signed 16-bit samples by a volume in 0..1; at 1 or above they stay as
// they are. A trailing odd byte, which is no whole sample, is left alone.
void applyVolume(std::vector<std::uint8_t>& samples, double volume);

} // namespace player
