// Decoded audio converted with libswresample to the output format.
#pragma once

#include <player/engine/FFmpeg.h>

#include <cstdint>
#include <vector>

namespace player {

class Resampler {
public:
    Resampler() = default;
    ~Resampler();
    Resampler(const Resampler&) = delete;
    Resampler& operator=(const Resampler&) = delete;

    // Appends the frame's samples in the output format; false when no resampler can be set up
    // for its format.
    bool convert(const AVFrame* frame, std::vector<std::uint8_t>& output);

private:
    bool setUp(const AVFrame* frame);

    SwrContext* context_ = nullptr;
    AVChannelLayout inputLayout_{};
    int inputRate_ = 0;
    int inputFormat_ = -1;
};

} // namespace player
