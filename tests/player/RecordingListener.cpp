/*
 * Keeps what the player reports, under one mutex, so that a test can wait for it or read it from
 * another thread. Each report changes its record and wakes the waiters, which then check their own
 * condition again.
 */
#include <player/RecordingListener.h>

#include <algorithm>

namespace playertest {

void RecordingListener::stateChanged(player::PlayerState state, std::string_view failureMessage)
{
    std::lock_guard lock(mutex_);
    states_.push_back(state);
    if (state == player::PlayerState::Failed)
        failureMessage_ = failureMessage;
    changed_.notify_all();
}

void RecordingListener::frameAvailable()
{
    std::lock_guard lock(mutex_);
    ++frames_;
    changed_.notify_all();
}

void RecordingListener::subtitleChanged()
{
    std::lock_guard lock(mutex_);
    ++subtitleChanges_;
    changed_.notify_all();
}

bool RecordingListener::waitForState(player::PlayerState state, std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex_);
    // Searches the whole history, so a state that has already come and gone counts at once. Gives
    // false when the time runs out first.
    return changed_.wait_for(
        lock, timeout, [&] { return std::find(states_.begin(), states_.end(), state) != states_.end(); });
}

bool RecordingListener::waitForFrames(int count, std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return frames_ >= count; });
}

std::vector<player::PlayerState> RecordingListener::states() const
{
    std::lock_guard lock(mutex_);
    // Returns a copy made under the lock, so later reports do not change what the caller holds.
    return states_;
}

std::string RecordingListener::failureMessage() const
{
    std::lock_guard lock(mutex_);
    return failureMessage_;
}

int RecordingListener::frames() const
{
    std::lock_guard lock(mutex_);
    return frames_;
}

int RecordingListener::subtitleChanges() const
{
    std::lock_guard lock(mutex_);
    return subtitleChanges_;
}

} // namespace playertest
