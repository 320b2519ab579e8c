// One continuous timeline over a stream whose timestamps jump (an encoder restart, a splice,
// a wrap, a server that starts the stream again on reconnect). A jump in one track's
// timestamps far beyond its packet durations starts a new section, moved so that it goes on
// where the track left off; the other tracks take the same move when they reach the
// section, so that sound and pictures stay together.
#pragma once

#include <player/engine/FFmpeg.h>

#include <cstdint>
#include <vector>

namespace player {

// A track's timestamps that move this far from where they were expected count as a jump.
inline constexpr double kTimestampJumpSec = 1.0;

class Timeline {
public:
    explicit Timeline(int streamCount);

    // Moves the packet's timestamps onto the timeline. A track that may jump is watched for
    // jumps; the others (sparse ones, as subtitles) take the newest section's move.
    void place(AVPacket* packet, AVRational timeBase, bool mayJump);
    // Forgets every section, as after a seek.
    void reset();
    long long jumps() const { return jumps_; }

private:
    struct Track {
        bool started = false;
        int64_t expectedUs = 0; // where the next packet should start, on the timeline
        std::size_t section = 0;
    };

    std::vector<Track> tracks_;
    std::vector<int64_t> sectionOffsetsUs_{0};
    long long jumps_ = 0;
};

} // namespace player
