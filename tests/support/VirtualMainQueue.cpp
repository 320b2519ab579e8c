/*
 * Keeps dispatched steps in a map sorted by due time and then by dispatch order, and runs them
 * synchronously inside advance.
 */
#include <support/VirtualMainQueue.h>

#include <algorithm>

namespace testsupport {

VirtualMainQueue::VirtualMainQueue()
    : scope_(*this)
{ }

VirtualMainQueue::~VirtualMainQueue() = default;

void VirtualMainQueue::dispatchAfter(std::chrono::nanoseconds delay, Step step)
{
    pending_.emplace(
        std::pair(now_ + std::max(delay, std::chrono::nanoseconds::zero()), nextOrder_++), std::move(step));
}

void VirtualMainQueue::advance(std::chrono::nanoseconds duration)
{
    const std::chrono::nanoseconds end = now_ + duration;
    while (!pending_.empty() && pending_.begin()->first.first <= end) {
        const auto first = pending_.begin();
        now_ = first->first.first;
        // The step is moved out and its entry erased before it runs, since it may itself dispatch
        // into pending_.
        Step step = std::move(first->second);
        pending_.erase(first);
        ++stepsRun_;
        std::exchange(step, nullptr)();
    }
    now_ = end;
}

} // namespace testsupport
