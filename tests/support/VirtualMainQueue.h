// A main queue on virtual time, in force for the object's lifetime: nothing runs until the
// test moves the time on, and then each step runs at its moment, in order.
#pragma once

#include <ui/TimerMainQueue.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <utility>

namespace testsupport {

class VirtualMainQueue : public foundation::MainQueue {
public:
    VirtualMainQueue();
    ~VirtualMainQueue() override;

    void dispatchAfter(std::chrono::nanoseconds delay, Step step) override;

    // Moves the time on by the duration, running every step whose moment comes by then (those
    // dispatched meanwhile included), each with the time set to its moment.
    void advance(std::chrono::nanoseconds duration);

    std::chrono::nanoseconds now() const { return now_; }
    std::size_t pendingCount() const { return pending_.size(); }
    int stepsRun() const { return stepsRun_; }

private:
    std::map<std::pair<std::chrono::nanoseconds, std::uint64_t>, Step> pending_;
    std::chrono::nanoseconds now_{0};
    std::uint64_t nextOrder_ = 0;
    int stepsRun_ = 0;
    ui::ScopedMainQueue scope_;
};

} // namespace testsupport
