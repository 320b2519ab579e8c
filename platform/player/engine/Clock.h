// The playback clock: a media time that runs on with the monotonic clock from the last time
// it was set, until it is paused. The audio sink sets it as samples are heard; without audio
// it is set once when playback starts and runs by itself.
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
    void pause();
    void resume();
    // Unset and paused, as after a seek.
    void reset();

private:
    static TimePoint now() { return std::chrono::steady_clock::now(); }

    mutable std::mutex mutex_;
    double baseSec_ = 0;
    TimePoint baseTime_{};
    bool set_ = false;
    bool paused_ = true;
};

} // namespace player
