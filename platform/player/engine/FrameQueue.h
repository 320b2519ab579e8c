// Decoded media waiting to be shown or heard, bounded by count, bytes and duration. The
// duration bound can change while playing (low memory sets it to 0, which still lets one
// frame through so that playback goes on).
#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <stop_token>

namespace player {

template <typename Payload> struct TimedFrame {
    Payload payload;
    double ptsSec = 0;
    double durationSec = 0;
    std::size_t bytes = 0;
    int serial = 0;
};

template <typename Payload> class FrameQueue {
public:
    using Frame = TimedFrame<Payload>;

    FrameQueue(std::size_t maxCount, std::size_t maxBytes, double maxDurationSec)
        : maxCount_(maxCount)
        , maxBytes_(maxBytes)
        , maxDurationSec_(maxDurationSec)
    { }

    // Waits until the frame fits; false when stop is requested.
    bool push(Frame frame, std::stop_token stop)
    {
        std::unique_lock lock(mutex_);
        if (!changed_.wait(lock, stop, [&] { return entries_.empty() || fits(frame); }) || stop.stop_requested())
            return false;
        durationSec_ += frame.durationSec;
        bytes_ += frame.bytes;
        peakDurationSec_ = std::max(peakDurationSec_, durationSec_);
        entries_.push_back(std::move(frame));
        peakCount_ = std::max(peakCount_, entries_.size());
        changed_.notify_all();
        return true;
    }

    // Waits for a frame; none when stop is requested.
    std::optional<Frame> pop(std::stop_token stop)
    {
        std::unique_lock lock(mutex_);
        if (!changed_.wait(lock, stop, [&] { return !entries_.empty(); }) || stop.stop_requested())
            return std::nullopt;
        return takeFront();
    }

    // Waits for a frame at most the time; none when stop is requested or none came.
    template <typename Rep, typename Period>
    std::optional<Frame> pop(std::stop_token stop, std::chrono::duration<Rep, Period> timeout)
    {
        std::unique_lock lock(mutex_);
        if (!changed_.wait_for(lock, stop, timeout, [&] { return !entries_.empty(); }) || stop.stop_requested())
            return std::nullopt;
        return takeFront();
    }

    std::optional<Frame> tryPop()
    {
        std::lock_guard lock(mutex_);
        if (entries_.empty())
            return std::nullopt;
        return takeFront();
    }

    // Time and serial of the first frame, if any.
    std::optional<std::pair<double, int>> front() const
    {
        std::lock_guard lock(mutex_);
        if (entries_.empty())
            return std::nullopt;
        return std::pair{entries_.front().ptsSec, entries_.front().serial};
    }

    void flush()
    {
        std::lock_guard lock(mutex_);
        entries_.clear();
        durationSec_ = 0;
        bytes_ = 0;
        changed_.notify_all();
    }

    void setMaxDuration(double seconds)
    {
        std::lock_guard lock(mutex_);
        maxDurationSec_ = seconds;
        changed_.notify_all();
    }

    double durationSec() const
    {
        std::lock_guard lock(mutex_);
        return durationSec_;
    }
    // The most ever held at once.
    double peakDurationSec() const
    {
        std::lock_guard lock(mutex_);
        return peakDurationSec_;
    }
    bool empty() const
    {
        std::lock_guard lock(mutex_);
        return entries_.empty();
    }
    // The most frames ever held at once.
    std::size_t peakCount() const
    {
        std::lock_guard lock(mutex_);
        return peakCount_;
    }
    // True when a frame like the last one pushed would have to wait for one to be taken.
    bool full() const
    {
        std::lock_guard lock(mutex_);
        return !entries_.empty()
            && (entries_.size() >= maxCount_ || bytes_ + entries_.back().bytes > maxBytes_
                || durationSec_ + entries_.back().durationSec > maxDurationSec_);
    }

private:
    bool fits(const Frame& frame) const
    {
        return entries_.size() < maxCount_ && bytes_ + frame.bytes <= maxBytes_
            && durationSec_ + frame.durationSec <= maxDurationSec_;
    }

    Frame takeFront()
    {
        Frame frame = std::move(entries_.front());
        entries_.pop_front();
        durationSec_ = entries_.empty() ? 0 : durationSec_ - frame.durationSec;
        bytes_ -= frame.bytes;
        changed_.notify_all();
        return frame;
    }

    mutable std::mutex mutex_;
    std::condition_variable_any changed_;
    std::deque<Frame> entries_;
    const std::size_t maxCount_;
    const std::size_t maxBytes_;
    double maxDurationSec_;
    double durationSec_ = 0;
    double peakDurationSec_ = 0;
    std::size_t peakCount_ = 0;
    std::size_t bytes_ = 0;
};

} // namespace player
