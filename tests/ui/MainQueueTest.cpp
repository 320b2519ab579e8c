/*
 * Checks the queue that runs steps on the main thread after a delay, and the scope object that
 * swaps the queue in force. The timer tests dispatch steps that record when and where they ran,
 * then spin the Qt event loop through qWaitFor until the records are complete. Steps run only from
 * that loop, so everything checked before the wait is the state with nothing run yet. Lifetime is
 * followed with weak pointers to a value that a step owns.
 */
#include <ui/TimerMainQueue.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// An upper bound for a wait that fails, not a delay: qWaitFor returns as soon as its condition
// holds.
constexpr int kBoundMs = 5000;

TEST(TimerMainQueue, RunsEachStepOnceOnTheMainThreadInOrderOfItsMomentAndNeverEarly)
{
    ui::TimerMainQueue queue;
    struct Run {
        std::string name;
        Clock::duration after;
        bool onMainThread;
    };
    std::vector<Run> runs;
    // Taken before the first dispatch, so the measured time cannot come out shorter than the real
    // delay of a step.
    const Clock::time_point start = Clock::now();
    const auto step = [&](std::string name) {
        // The name is copied because the step runs after the call that made it has returned; runs
        // and start live in the test body until the end.
        return [&runs, &start, name] {
            runs.push_back({name, Clock::now() - start, QThread::currentThread() == qApp->thread()});
        };
    };
    // Dispatched out of order on purpose. The two 15 ms steps show that equal delays keep their
    // order of dispatch, 1500us shows that a fraction of a millisecond is not cut off, since
    // running at 1 ms would be early, and -5ms shows that a moment already past counts as due.
    queue.dispatchAfter(60ms, step("60 ms"));
    queue.dispatchAfter(15ms, step("15 ms, first"));
    queue.dispatchAfter(1500us, step("1.5 ms"));
    queue.dispatchAfter(30ms, step("30 ms"));
    queue.dispatchAfter(15ms, step("15 ms, second"));
    queue.dispatchAfter(-5ms, step("at once"));
    EXPECT_EQ(queue.pendingCount(), 6u);
    EXPECT_TRUE(runs.empty()) << "nothing runs inside dispatchAfter";

    ASSERT_TRUE(QTest::qWaitFor([&] { return runs.size() == 6; }, kBoundMs));
    const std::vector<std::pair<std::string, Clock::duration>> expected = {{"at once", 0ms}, {"1.5 ms", 1500us},
        {"15 ms, first", 15ms}, {"15 ms, second", 15ms}, {"30 ms", 30ms}, {"60 ms", 60ms}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(runs[i].name, expected[i].first);
        // Only the lower limit is checked, because a busy machine may run a step late.
        EXPECT_GE(runs[i].after, expected[i].second);
        EXPECT_TRUE(runs[i].onMainThread);
    }
    EXPECT_EQ(queue.pendingCount(), 0u);
}

TEST(TimerMainQueue, AStepDueWhileAnotherRunsInANestedLoopWaitsForItToReturn)
{
    ui::TimerMainQueue queue;
    bool firstRunning = false;
    bool secondRanInsideFirst = false;
    std::vector<int> order;
    queue.dispatchAfter(0ms, [&] {
        firstRunning = true;
        // A modal dialog or a blocking wait spins a nested loop like this one.
        const Clock::time_point until = Clock::now() + 40ms;
        // The loop lasts 40 ms and the second step is due after 1 ms, so it falls due while this
        // one is still running and processing events.
        while (Clock::now() < until)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        firstRunning = false;
        order.push_back(1);
    });
    queue.dispatchAfter(1ms, [&] {
        secondRanInsideFirst = firstRunning;
        order.push_back(2);
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return order.size() == 2; }, kBoundMs));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_FALSE(secondRanInsideFirst);
}

TEST(TimerMainQueue, GivesUpAStepRightAfterItRanAndRunsAStepItDispatchesLater)
{
    ui::TimerMainQueue queue;
    auto held = std::make_shared<int>(7);
    const std::weak_ptr<int> watched = held;
    bool heldWhileRunning = false;
    bool nestedRanInside = false;
    bool firstDone = false;
    bool heldAtSecond = true;
    // Moving the pointer in leaves the step as the only owner of the value, so the weak pointer
    // tells exactly when the queue destroys the step.
    queue.dispatchAfter(0ms, [&, held = std::move(held)] {
        heldWhileRunning = !watched.expired() && *held == 7;
        // Due at once, yet it must wait for the outer step to return and be given up. It captures
        // only references and the weak pointer, so it does not prolong the value's life.
        queue.dispatchAfter(0ms, [&] {
            nestedRanInside = !firstDone;
            heldAtSecond = !watched.expired();
        });
        firstDone = true;
    });
    EXPECT_FALSE(watched.expired()) << "the queue holds what its step holds";
    ASSERT_TRUE(QTest::qWaitFor([&] { return queue.pendingCount() == 0 && firstDone; }, kBoundMs));
    EXPECT_TRUE(heldWhileRunning);
    EXPECT_FALSE(nestedRanInside);
    EXPECT_FALSE(heldAtSecond);
    EXPECT_TRUE(watched.expired());
}

TEST(TimerMainQueue, AQueueThatGoesGivesUpItsStepsUnrun)
{
    auto held = std::make_shared<int>(1);
    const std::weak_ptr<int> watched = held;
    bool ran = false;
    {
        // No event loop runs inside this block, so the queue is destroyed with its step still
        // pending.
        ui::TimerMainQueue queue;
        queue.dispatchAfter(1ms, [&ran, held = std::move(held)] { ran = true; });
    }
    EXPECT_TRUE(watched.expired());
    // Gives a timer event left behind by the queue the chance to run the step, which would set the
    // flag.
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
}

TEST(MainQueue, ATestQueueIsInForceForItsScopeOnly)
{
    foundation::MainQueue* const before = &ui::mainQueue();
    EXPECT_NE(dynamic_cast<ui::TimerMainQueue*>(before), nullptr);
    {
        ui::TimerMainQueue other;
        ui::ScopedMainQueue scope(other);
        // Addresses are compared, since both queues have the same type.
        EXPECT_EQ(&ui::mainQueue(), &other);
    }
    EXPECT_EQ(&ui::mainQueue(), before);
}

} // namespace
