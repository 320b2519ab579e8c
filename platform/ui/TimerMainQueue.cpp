/*
 * Runs steps on Qt's event loop after a delay, one at a time and in order of their due moments.
 * dispatchAfter files a step and arms the timer for the earliest one; the timeout runs a single
 * step, and its end arms the timer for the next.
 */
#include <ui/TimerMainQueue.h>

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>

namespace ui {
namespace {

foundation::MainQueue*& queueInForce()
{
    static TimerMainQueue timers;
    // Returned by reference so that ScopedMainQueue can swap the pointer itself.
    static foundation::MainQueue* queue = &timers;
    return queue;
}

} // namespace

TimerMainQueue::TimerMainQueue()
    : timer_(std::make_unique<QTimer>())
{
    timer_->setSingleShot(true);
    timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { runNextIfDue(); });
    // What the steps hold (screens and their widgets) must go while Qt is still there.
    if (QCoreApplication* application = QCoreApplication::instance())
        quitting_ = QObject::connect(application, &QCoreApplication::aboutToQuit, [this] {
            timer_->stop();
            pending_.clear();
        });
}

TimerMainQueue::~TimerMainQueue()
{
    QObject::disconnect(quitting_);
}

void TimerMainQueue::dispatchAfter(std::chrono::nanoseconds delay, Step step)
{
    const Clock::time_point due = Clock::now() + std::max(delay, std::chrono::nanoseconds::zero());
    // The counter keeps steps due at the same moment in the order they came, and keeps their keys
    // distinct.
    pending_.emplace(Key{due, nextOrder_++}, std::move(step));
    // While a step runs the timer is left alone; Done arms it afterwards, even if the step throws.
    if (!running_)
        arm();
}

void TimerMainQueue::runNextIfDue()
{
    if (running_ || pending_.empty())
        return;
    const auto first = pending_.begin();
    if (first->first.first > Clock::now()) {
        arm();
        return;
    }
    Step step = std::move(first->second);
    pending_.erase(first);
    running_ = true;
    struct Done {
        TimerMainQueue& queue;
        ~Done()
        {
            queue.running_ = false;
            queue.arm();
        }
    } done{*this};
    // The step and what it holds are given up as soon as it returns.
    std::exchange(step, nullptr)();
}

void TimerMainQueue::arm()
{
    if (pending_.empty()) {
        timer_->stop();
        return;
    }
    // Rounded up, since 1.2 ms cut to 1 ms would fire before the step is due. An overdue step
    // gives 0.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(pending_.begin()->first.first - Clock::now());
    timer_->start(std::max(wait, std::chrono::milliseconds::zero()));
}

foundation::MainQueue& mainQueue()
{
    return *queueInForce();
}

ScopedMainQueue::ScopedMainQueue(foundation::MainQueue& queue)
    : ScopedReplacement(queueInForce(), &queue)
{ }

} // namespace ui
