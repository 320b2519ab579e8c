// What a player tells its screen. Calls come on the player's own threads, one at a time and
// in order; the screen hands them over to its main thread. A listener may call the player's
// getters and controls from a call, but must not destroy the player there.
#pragma once

#include <string_view>

namespace player {

enum class PlayerState {
    Opening, // the stream is being opened
    Buffering, // waiting for more than the minimum buffered duration to be decoded
    Playing,
    Paused,
    Ended, // everything was played
    Failed, // see the message
};

class PlayerListener {
public:
    virtual ~PlayerListener() = default;
    // The failure message is empty unless the state is Failed.
    virtual void stateChanged(PlayerState state, std::string_view failureMessage) = 0;
    // A new picture is ready: Player::currentImage().
    virtual void frameAvailable() = 0;
    // The subtitle shown changed: Player::currentSubtitle().
    virtual void subtitleChanged() = 0;
};

} // namespace player
