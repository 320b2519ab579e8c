// The one format audio is resampled to and played in: interleaved signed 16-bit stereo.
#pragma once

namespace player {

inline constexpr int kOutputSampleRateHz = 48000;
inline constexpr int kOutputChannelCount = 2;
inline constexpr int kOutputBytesPerFrame = kOutputChannelCount * 2;

} // namespace player
