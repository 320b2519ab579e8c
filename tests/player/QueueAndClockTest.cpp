/*
 * Checks the bounded queue that passes frames between threads and the clock that can be paused.
 * The queue tests push from one thread while another pops, flushes, stops or raises the limit, and
 * look at when a waiting push returns and with what result. The clock test walks one clock through
 * set, resume, pause and reset.
 */
#include <player/engine/Clock.h>
#include <player/engine/FrameQueue.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

using namespace std::chrono_literals;

namespace {

using Queue = player::FrameQueue<int>;

// The byte count is just a number charged against the queue's limit; no such memory exists.
Queue::Frame frameAt(double ptsSec, double durationSec, std::size_t bytes = 1)
{
    return {0, ptsSec, durationSec, bytes, 0};
}

TEST(FrameQueue, NeverHoldsMoreThanItsDuration)
{
    // Room for 100 frames, 1000 bytes and 1 s, so only duration can bind: three frames make 0.9 s
    // and a fourth would make 1.2 s.
    Queue queue(100, 1000, 1.0);
    std::stop_source stop;
    std::jthread producer([&] {
        for (int i = 0; i < 30; ++i)
            queue.push(frameAt(i * 0.3, 0.3), stop.get_token());
    });
    for (int taken = 0; taken < 30;) {
        EXPECT_LE(queue.durationSec(), 1.0);
        if (queue.tryPop())
            ++taken;
        std::this_thread::sleep_for(1ms);
    }
    // The peak also catches an excess that came and went between two looks of the loop.
    EXPECT_LE(queue.peakDurationSec(), 1.0);
}

TEST(FrameQueue, LetsOneFrameThroughAtZeroDuration)
{
    Queue queue(100, 1000, 0.0);
    std::stop_source stop;
    // Any frame is longer than a limit of zero, so an empty queue has to accept one or nothing
    // would ever pass.
    EXPECT_TRUE(queue.push(frameAt(0, 0.04), stop.get_token()));
    EXPECT_FALSE(queue.empty());
}

TEST(FrameQueue, CountBytesOrDurationMakeItFull)
{
    Queue byCount(2, 1000, 10.0);
    Queue byBytes(100, 10, 10.0);
    Queue byDuration(100, 1000, 0.25);
    std::stop_source stop;
    EXPECT_FALSE(byCount.full());
    byCount.push(frameAt(0, 0.1), stop.get_token());
    EXPECT_FALSE(byCount.full());
    byCount.push(frameAt(0.1, 0.1), stop.get_token());
    byBytes.push(frameAt(0, 0.1, 6), stop.get_token());
    byDuration.push(frameAt(0, 0.1), stop.get_token());
    byDuration.push(frameAt(0.1, 0.1), stop.get_token());
    // Full means that another frame like the last would not fit: 6 + 6 bytes exceed 10, and 0.2 +
    // 0.1 s exceed 0.25 s.
    EXPECT_TRUE(byCount.full());
    EXPECT_TRUE(byBytes.full());
    EXPECT_TRUE(byDuration.full());
}

TEST(FrameQueue, ABlockedPushEndsOnFlushOrStop)
{
    Queue queue(1, 1000, 10.0);
    std::stop_source stop;
    queue.push(frameAt(0, 0.1), stop.get_token());
    std::jthread flushed([&] { EXPECT_TRUE(queue.push(frameAt(0.1, 0.1), stop.get_token())); });
    std::this_thread::sleep_for(20ms);
    queue.flush();
    flushed.join();
    // The push released by the flush put its frame in, so the single place is taken again and this
    // one has to wait until the stop.
    std::jthread stopped([&] { EXPECT_FALSE(queue.push(frameAt(0.2, 0.1), stop.get_token())); });
    std::this_thread::sleep_for(20ms);
    stop.request_stop();
}

TEST(FrameQueue, RaisingTheLimitReleasesAWaitingPush)
{
    Queue queue(100, 1000, 0.1);
    std::stop_source stop;
    queue.push(frameAt(0, 0.1), stop.get_token());
    std::jthread waiting([&] { EXPECT_TRUE(queue.push(frameAt(0.1, 0.1), stop.get_token())); });
    std::this_thread::sleep_for(20ms);
    queue.setMaxDuration(1.0);
    waiting.join();
    EXPECT_DOUBLE_EQ(queue.durationSec(), 0.2);
}

TEST(Clock, RunsOnlyWhileNotPausedAndFromTheLastSetting)
{
    player::Clock clock;
    EXPECT_TRUE(std::isnan(clock.seconds()));
    clock.set(10.0);
    EXPECT_DOUBLE_EQ(clock.seconds(), 10.0); // a new clock starts paused
    clock.resume();
    std::this_thread::sleep_for(30ms);
    const double running = clock.seconds();
    // The sleep lasts at least 30 ms; asking for 20 leaves a margin.
    EXPECT_GT(running, 10.02);
    clock.pause();
    const double paused = clock.seconds();
    std::this_thread::sleep_for(20ms);
    EXPECT_DOUBLE_EQ(clock.seconds(), paused);
    clock.set(3.0);
    EXPECT_DOUBLE_EQ(clock.seconds(), 3.0);
    clock.reset();
    EXPECT_FALSE(clock.isSet());
}

} // namespace
