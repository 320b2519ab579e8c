#include "player/engine/Clock.h"

#include <cmath>

namespace player {

double Clock::seconds() const
{
    std::lock_guard lock(mutex_);
    if (!set_)
        return NAN;
    if (paused_)
        return baseSec_;
    return baseSec_ + std::chrono::duration<double>(now() - baseTime_).count();
}

bool Clock::isSet() const
{
    std::lock_guard lock(mutex_);
    return set_;
}

void Clock::set(double mediaSeconds)
{
    std::lock_guard lock(mutex_);
    baseSec_ = mediaSeconds;
    baseTime_ = now();
    set_ = true;
}

void Clock::pause()
{
    std::lock_guard lock(mutex_);
    if (paused_)
        return;
    baseSec_ += std::chrono::duration<double>(now() - baseTime_).count();
    paused_ = true;
}

void Clock::resume()
{
    std::lock_guard lock(mutex_);
    if (!paused_)
        return;
    baseTime_ = now();
    paused_ = false;
}

void Clock::reset()
{
    std::lock_guard lock(mutex_);
    set_ = false;
    paused_ = true;
    baseSec_ = 0;
}

} // namespace player
