// The stream player engine: opens a stream URL in the background, decodes its video, audio
// and subtitles on threads of its own, plays the audio, and hands out pictures converted to
// the display size and subtitle texts in time with the playback clock. This is its whole
// public face; the threads, queues and FFmpeg stay inside (PlayerImpl.h).
#pragma once

#include <player/engine/Parameters.h>
#include <player/engine/PlayerListener.h>
#include <player/engine/StreamInfo.h>
#include <player/engine/Subtitle.h>
#include <player/engine/VideoImage.h>

#include <memory>
#include <optional>
#include <string>

namespace player {

// Pictures are converted to no more than this on either side.
inline constexpr int kMaxDisplaySidePx = 8192;
// How far to move for a step backward or forward.
inline constexpr double kSeekStepSec = 10.0;

struct PlaybackStatistics {
    double bufferedAtLastStartSec = 0; // held ahead when playback last left buffering
    double peakVideoBufferedSec = 0; // the most video held ahead, packets and pictures
    double peakAudioBufferedSec = 0;
    long long peakVideoFramesQueued = 0; // decoded pictures waiting for the presenter at most
    long long framesShown = 0;
    long long lateFramesDropped = 0;
    long long deinterlacedFrames = 0;
    long long demuxErrorsSkipped = 0; // packets the container could not give, read past
    long long decodeErrorsSkipped = 0; // packets or pictures the decoders refused, played past
    bool audioOutput = false; // audio goes to a sound server and drives the clock
};

// How the player's sound is named on the sound server, as the caller's application calls it.
struct OutputNames {
    std::string applicationName; // empty: the program's own name
    std::string soundDescription = "Playback";
};

class Player {
public:
    // Returns at once; opening goes on in the background. The listener, if any, is kept.
    Player(std::string url, const Parameters& parameters, std::shared_ptr<PlayerListener> listener,
        OutputNames names = {});
    // Stops reading and every thread, and frees every packet and frame; never waits for the
    // network.
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    PlayerState state() const;
    // Empty unless the state is Failed.
    std::string failureMessage() const;

    // None while opening and for a live stream, which cannot seek either.
    std::optional<double> durationSec() const;
    double positionSec() const;
    void seek(double positionSec);
    void seekBy(double deltaSec);

    // Play and pause: the user's choice is kept, and the state follows it unless the player
    // is opening or buffering.
    void play();
    void pause();

    // 0 (silent) to 1 (as decoded).
    void setVolume(double volume);
    double volume() const;

    // The size pictures are converted to, each side at most kMaxDisplaySidePx; 0x0 (the
    // default) keeps the stream's own size.
    void setDisplaySize(int width, int height);
    // The latest picture, or none before the first one.
    std::shared_ptr<const VideoImage> currentImage() const;

    std::optional<Subtitle> currentSubtitle() const;
    void setSubtitlesEnabled(bool enabled);
    bool subtitlesEnabled() const;

    // Once the stream is open.
    std::optional<StreamInfo> info() const;

    // The system is short of memory: the first warning drops buffered media and plays on with
    // both buffering limits at 0; a warning with the limits already at 0 fails playback with
    // "Out of memory".
    void lowMemoryWarning();
    // The buffering limits and switches in force.
    Settings settings() const;
    PlaybackStatistics statistics() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace player
