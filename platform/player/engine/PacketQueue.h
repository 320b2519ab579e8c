// Packets read for one stream and waiting for its decoder: the media held ahead in its
// compressed form, counted in seconds by the packets' durations. Each carries the serial
// number of the reading position it came from, so a decoder can tell packets from before a
// seek.
#pragma once

#include <player/engine/FFmpeg.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <stop_token>

namespace player {

struct QueuedPacket {
    PacketPtr packet; // none: the stream has ended here and the decoder drains
    int serial = 0;
    double durationSec = 0;
};

class PacketQueue {
public:
    void push(QueuedPacket entry);
    // Waits for a packet; none when stop is requested.
    std::optional<QueuedPacket> pop(std::stop_token stop);
    void flush();
    std::size_t bytes() const;
    std::size_t count() const;
    double durationSec() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable_any ready_;
    std::deque<QueuedPacket> entries_;
    std::size_t bytes_ = 0;
    double durationSec_ = 0;
};

} // namespace player
