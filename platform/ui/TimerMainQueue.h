// The main queue of the running app, on Qt's timers, and the queue in force, which a test can
// replace for its scope.
#pragma once

#include <foundation/MainQueue.h>
#include <foundation/ScopedReplacement.h>

#include <QMetaObject>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

class QTimer;

namespace ui {

// One precise single-shot timer armed for the earliest step. A step whose timer fires early
// waits for the rest of its delay; a step that comes due while another runs (in a nested
// event loop) waits until that one has returned. Made and used on Qt's main thread. Steps
// not yet run when the application quits, or when the queue goes, are given up unrun.
class TimerMainQueue : public foundation::MainQueue {
public:
    TimerMainQueue();
    ~TimerMainQueue() override;
    TimerMainQueue(const TimerMainQueue&) = delete;
    TimerMainQueue& operator=(const TimerMainQueue&) = delete;

    void dispatchAfter(std::chrono::nanoseconds delay, Step step) override;
    std::size_t pendingCount() const { return pending_.size(); }

private:
    using Clock = std::chrono::steady_clock;
    // Steps by their moment, then by the order in which they came.
    using Key = std::pair<Clock::time_point, std::uint64_t>;

    void runNextIfDue();
    void arm();

    std::map<Key, Step> pending_;
    std::unique_ptr<QTimer> timer_;
    QMetaObject::Connection quitting_;
    std::uint64_t nextOrder_ = 0;
    bool running_ = false;
};

// The queue in force: a TimerMainQueue unless a test has put in its own.
foundation::MainQueue& mainQueue();

// Puts another queue in force for its own lifetime (tests).
class ScopedMainQueue : public foundation::ScopedReplacement<foundation::MainQueue*> {
public:
    explicit ScopedMainQueue(foundation::MainQueue& queue);
};

} // namespace ui
