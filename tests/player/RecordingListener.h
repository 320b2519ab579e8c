// A player listener that keeps what it was told and lets a test wait for it.
#pragma once

#include <player/engine/PlayerListener.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace playertest {

class RecordingListener : public player::PlayerListener {
public:
    void stateChanged(player::PlayerState state, std::string_view failureMessage) override;
    void frameAvailable() override;
    void subtitleChanged() override;

    // True once the state has been reported, within the time.
    bool waitForState(player::PlayerState state, std::chrono::milliseconds timeout);
    // True once at least this many frames have been reported, within the time.
    bool waitForFrames(int count, std::chrono::milliseconds timeout);

    std::vector<player::PlayerState> states() const;
    std::string failureMessage() const;
    int frames() const;
    int subtitleChanges() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<player::PlayerState> states_;
    std::string failureMessage_;
    int frames_ = 0;
    int subtitleChanges_ = 0;
};

} // namespace playertest
