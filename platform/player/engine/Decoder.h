// The codec of one stream: packets in, frames out, flushed when the reading position jumps.
#pragma once

#include <player/engine/FFmpeg.h>
#include <player/engine/Failure.h>

#include <optional>

namespace player {

class Decoder {
public:
    std::optional<Failure> open(const AVStream* stream);
    // A null packet starts draining. Gives FFmpeg's result.
    int send(const AVPacket* packet);
    // 0 with a frame, AVERROR(EAGAIN) when it needs a packet, AVERROR_EOF when drained.
    int receive(AVFrame* frame);
    // Forgets everything sent so far, as after a seek.
    void flush();

    AVCodecContext* context() const { return context_.get(); }
    AVRational timeBase() const { return timeBase_; }

private:
    CodecContextPtr context_;
    AVRational timeBase_{1, 1};
};

} // namespace player
