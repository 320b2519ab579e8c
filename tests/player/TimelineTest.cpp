/*
 * Checks how packet times are kept continuous when a stream's own times jump. Packets of several
 * tracks go through one timeline, which rewrites their times in place, and the tests compare the
 * results.
 */
#include <player/engine/Timeline.h>

#include <gtest/gtest.h>

namespace {

// With this time base, the times in the tests read directly as milliseconds.
constexpr AVRational kMillis{1, 1000};

// A packet of the stream at the time in milliseconds, lasting the duration.
AVPacket packetAt(int stream, int64_t ms, int64_t durationMs)
{
    AVPacket packet{};
    packet.stream_index = stream;
    packet.pts = ms;
    packet.dts = ms;
    packet.duration = durationMs;
    return packet;
}

// Gives the time after place() has rewritten the packet.
int64_t placed(player::Timeline& timeline, int stream, int64_t ms, int64_t durationMs, bool mayJump = true)
{
    AVPacket packet = packetAt(stream, ms, durationMs);
    timeline.place(&packet, kMillis, mayJump);
    return packet.pts;
}

TEST(Timeline, MovesAJumpOntoWhereTheTrackLeftOffForwardOrBackward)
{
    for (const int64_t jumpMs : {5'000'000, -4'000}) {
        player::Timeline timeline(1);
        EXPECT_EQ(placed(timeline, 0, 5000, 40), 5000);
        EXPECT_EQ(placed(timeline, 0, 5040, 40), 5040);
        // The packet before ended at 5040 + 40, so the jumped one lands on 5080. The next one
        // takes the same move and is no new jump.
        EXPECT_EQ(placed(timeline, 0, 5080 + jumpMs, 40), 5080) << jumpMs;
        EXPECT_EQ(placed(timeline, 0, 5120 + jumpMs, 40), 5120) << jumpMs;
        EXPECT_EQ(timeline.jumps(), 1);
    }
}

TEST(Timeline, TheOtherTracksTakeTheSameMoveSoTheyStayTogether)
{
    player::Timeline timeline(3);
    // Sound runs 300 ms ahead of the pictures in the stream, as interleaving leaves it.
    EXPECT_EQ(placed(timeline, 0, 1000, 40), 1000);
    EXPECT_EQ(placed(timeline, 1, 1300, 21), 1300);
    // 1300 + 21 is 1321, so the move is 88,679 ms back. Later, 90,500 becomes 1821 and 89,700
    // becomes 1021.
    EXPECT_EQ(placed(timeline, 1, 90'000, 21), 1321) << "the sound meets the jump first";
    EXPECT_EQ(placed(timeline, 0, 1040, 40), 1040) << "the pictures have not reached it yet";
    EXPECT_EQ(placed(timeline, 2, 90'500, 0, false), 1821) << "a sparse track takes the newest move";
    EXPECT_EQ(placed(timeline, 0, 89'700, 40), 1021) << "the same move: still 300 ms apart";
    EXPECT_EQ(timeline.jumps(), 1);
}

TEST(Timeline, SmallGapsAndResetsLeaveTimesAlone)
{
    player::Timeline timeline(1);
    EXPECT_EQ(placed(timeline, 0, 1000, 40), 1000);
    // 460 ms later than the expected 1040, yet not treated as a jump.
    EXPECT_EQ(placed(timeline, 0, 1500, 40), 1500) << "a gap within the bound is kept";
    timeline.reset();
    EXPECT_EQ(placed(timeline, 0, 70'000, 40), 70'000) << "after a seek, no jump is seen";
    EXPECT_EQ(timeline.jumps(), 0);
}

} // namespace
