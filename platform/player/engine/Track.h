// One stream the player plays: its index in the container, its decoder, the packets read for
// it and not yet decoded, and the serial for which its decoder has given its last frame.
#pragma once

#include <player/engine/Decoder.h>
#include <player/engine/PacketQueue.h>

#include <atomic>

namespace player {

struct Track {
    int stream = -1; // none: the container has no such track, or it cannot be played
    Decoder decoder;
    PacketQueue packets;
    std::atomic<int> finishedSerial{-1};
    // The packet the decoder has taken and not yet turned into frames, still held ahead.
    std::atomic<double> decodingSec{0};
    // Counted for a packet that does not say how long it lasts.
    double defaultPacketDurationSec = 0;

    bool present() const { return stream >= 0; }
    bool finished(int serial) const { return finishedSerial == serial; }
};

} // namespace player
