/*
 * Derives media time from a base: running, it is baseSec_ plus the time since baseTime_; paused,
 * baseSec_ alone. The mutex keeps that pair consistent between threads.
 */
#include <player/engine/Clock.h>

#include <algorithm>
#include <cmath>

namespace player {

double Clock::seconds() const
{
    std::lock_guard lock(mutex_);
    if (!set_)
        return NAN;
    const double seconds = paused_ ? baseSec_ : baseSec_ + std::chrono::duration<double>(now() - baseTime_).count();
    // Only the reading is capped: set to 10 three seconds ago with a limit of 12, it reads 12, and
    // 13 once the limit is lifted.
    return limited_ ? std::min(seconds, limitSec_) : seconds;
}

void Clock::setLimit(double mediaSeconds)
{
    std::lock_guard lock(mutex_);
    limited_ = true;
    limitSec_ = mediaSeconds;
}

void Clock::liftLimit()
{
    std::lock_guard lock(mutex_);
    limited_ = false;
}

bool Clock::isSet() const
{
    std::lock_guard lock(mutex_);
    return set_;
}

// Leaves paused_ alone, so after reset() the time stands still until resume().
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
    // Freezes the time seconds() was showing, without the hidden excess.
    if (limited_)
        baseSec_ = std::min(baseSec_, limitSec_);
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
    limited_ = false;
    baseSec_ = 0;
}

} // namespace player
