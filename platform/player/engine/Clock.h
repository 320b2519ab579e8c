// The playback clock: a media time that runs on with the monotonic clock from the last time
// it was set, until it is paused. The audio sink sets it as samples are heard and limits it to
// the end of what it has been given, so that a sink that stalls holds the pictures back
// instead of letting them run ahead; without audio it is set once when playback starts and
// runs by itself.
#pragma once

#include <chrono>
#include <mutex>

namespace player {

class Clock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    // Media seconds now; NaN until the clock has been set.
    double seconds() const;
    bool isSet() const;
    void set(double mediaSeconds);
    // The clock does not run past this media time until the limit is raised or lifted.
    void setLimit(double mediaSeconds);
    void liftLimit();
    void pause();
    void resume();
    // Unset, paused and without a limit, as after a seek.
    void reset();

private:
    static TimePoint now() { return std::chrono::steady_clock::now(); }

    mutable std::mutex mutex_;
    double baseSec_ = 0;
    TimePoint baseTime_{};
    bool set_ = false;
    bool paused_ = true;
    bool limited_ = false;
    double limitSec_ = 0;
};

} // namespace player
