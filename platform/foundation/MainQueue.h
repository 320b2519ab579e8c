// The main queue: work put off to run later on the main thread, between the handling of
// events, one item at a time. The app reaches it through ui::mainQueue(); the real queue runs
// on Qt's timers, and tests put in one that runs on virtual time.
#pragma once

#include <chrono>
#include <functional>

namespace foundation {

class MainQueue {
public:
    using Step = std::function<void()>;

    virtual ~MainQueue() = default;

    // Runs the step once on the main thread, never before the delay has passed from now and
    // never while another step is running. The queue holds the step, and with it whatever the
    // step holds, until the step has run, and gives it up right after. Called on the main
    // thread.
    virtual void dispatchAfter(std::chrono::nanoseconds delay, Step step) = 0;
};

} // namespace foundation
