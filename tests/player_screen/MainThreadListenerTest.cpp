/*
 * Checks how calls made on an engine thread reach handlers that belong to a receiver on the main
 * thread. In the first test the engine thread is over before the main loop runs, so everything it
 * told is still waiting when events are first processed, and the counts show what was merged and
 * what was kept. The second test destroys the receiver between the call and the processing of
 * events.
 */
#include <player/screen/MainThreadListener.h>

#include <QObject>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using player::PlayerState;

// An engine thread that tells of many pictures and a few changes of state, never waiting on
// the main thread, which meanwhile does not run its loop.
TEST(MainThreadListener, PicturesAreCoalescedStatesArriveInOrderAllOnTheMainThread)
{
    QObject receiver;
    int frames = 0;
    std::vector<std::pair<PlayerState, QString>> states;
    bool offMainThread = false;
    player::ListenerHandlers handlers;
    handlers.frameAvailable = [&] {
        ++frames;
        // The flag is only or-ed, so one call on a wrong thread is not covered up by later right
        // ones.
        offMainThread |= QThread::currentThread() != receiver.thread();
    };
    handlers.stateChanged = [&](PlayerState state, const QString& message) {
        states.emplace_back(state, message);
        offMainThread |= QThread::currentThread() != receiver.thread();
    };
    auto listener = std::make_shared<player::MainThreadListener>(&receiver, handlers);

    std::thread engine([&] {
        listener->stateChanged(PlayerState::Buffering, {});
        for (int i = 0; i < 10000; ++i)
            listener->frameAvailable();
        listener->stateChanged(PlayerState::Playing, {});
        listener->stateChanged(PlayerState::Failed, "Out of memory");
    });
    // Joined before events are processed, so all 10000 pictures are told before the first is
    // handed over; that makes a count of exactly one certain.
    engine.join();
    EXPECT_TRUE(QTest::qWaitFor([&] { return states.size() == 3; }));
    EXPECT_EQ(frames, 1);
    EXPECT_FALSE(offMainThread);
    EXPECT_EQ(states.back(), std::make_pair(PlayerState::Failed, QStringLiteral("Out of memory")));
    EXPECT_EQ(states.front().first, PlayerState::Buffering);

    // Once handed over, the next picture is handed over again.
    listener->frameAvailable();
    EXPECT_TRUE(QTest::qWaitFor([&] { return frames == 2; }));
}

TEST(MainThreadListener, WhatIsStillWaitingWhenTheReceiverGoesIsDropped)
{
    int frames = 0;
    auto receiver = std::make_unique<QObject>();
    auto listener = std::make_shared<player::MainThreadListener>(
        receiver.get(), player::ListenerHandlers{{}, [&] { ++frames; }, {}});
    listener->frameAvailable();
    receiver.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(frames, 0);
}

} // namespace
