/*
 * Rewrites packet timestamps in place so that they run on across jumps. Each section has an offset
 * from raw to placed time, and each track remembers its section and the time its next packet is
 * expected. Packets must come in per-track reading order, since each one sets the expectation for
 * the next.
 */
#include <player/engine/Timeline.h>

#include <algorithm>
#include <cstdlib>

namespace player {
namespace {

constexpr int64_t kJumpUs = static_cast<int64_t>(kTimestampJumpSec * AV_TIME_BASE);

void shift(AVPacket* packet, int64_t offsetUs, AVRational timeBase)
{
    if (offsetUs == 0)
        return;
    const int64_t offset = av_rescale_q(offsetUs, AV_TIME_BASE_Q, timeBase);
    if (packet->pts != AV_NOPTS_VALUE)
        packet->pts += offset;
    if (packet->dts != AV_NOPTS_VALUE)
        packet->dts += offset;
}

} // namespace

Timeline::Timeline(int streamCount)
    : tracks_(static_cast<std::size_t>(std::max(streamCount, 0)))
{ }

void Timeline::reset()
{
    std::fill(tracks_.begin(), tracks_.end(), Track{});
    sectionOffsetsUs_.assign(1, 0);
}

void Timeline::place(AVPacket* packet, AVRational timeBase, bool mayJump)
{
    const auto index = static_cast<std::size_t>(packet->stream_index);
    // A negative index becomes a huge one in the cast, so it is also caught here and the packet
    // stays unchanged.
    if (index >= tracks_.size())
        return;
    if (!mayJump) {
        shift(packet, sectionOffsetsUs_.back(), timeBase);
        return;
    }
    Track& track = tracks_[index];
    // The dts is preferred because pts may go back and forth when pictures are reordered.
    const int64_t stamp = packet->dts != AV_NOPTS_VALUE ? packet->dts : packet->pts;
    if (stamp == AV_NOPTS_VALUE) {
        shift(packet, sectionOffsetsUs_[track.section], timeBase);
        return;
    }
    const int64_t rawUs = av_rescale_q(stamp, timeBase, AV_TIME_BASE_Q);
    int64_t placedUs = rawUs + sectionOffsetsUs_[track.section];
    if (track.started && std::llabs(placedUs - track.expectedUs) > kJumpUs) {
        if (track.section + 1 < sectionOffsetsUs_.size()) {
            // Another track has met this jump already: take the same move.
            ++track.section;
        } else {
            // Expected at 100 s with a raw stamp of 5 s, the new offset is 95 s. Another track
            // then arriving at raw 5.02 s takes the same offset and lands at 100.02 s.
            sectionOffsetsUs_.push_back(track.expectedUs - rawUs);
            track.section = sectionOffsetsUs_.size() - 1;
            ++jumps_;
        }
        placedUs = rawUs + sectionOffsetsUs_[track.section];
    }
    shift(packet, sectionOffsetsUs_[track.section], timeBase);
    track.started = true;
    track.expectedUs = placedUs + std::max<int64_t>(av_rescale_q(packet->duration, timeBase, AV_TIME_BASE_Q), 0);
}

} // namespace player
