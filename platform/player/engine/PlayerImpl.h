// The inside of the stream player engine: its threads, queues and the fields they share.
//
// Threads, each owned by the player and joined by its destructor, and what each waits on:
//   reader     opens the stream, then reads packets, places them on one timeline (timeline_)
//              and routes them to the tracks' packet queues; handles seeks (bumping serial_
//              and flushing every queue). Holds a packet back while its track holds the
//              maximum ahead (readerBlocked_). Waits on wake_ for a seek or readerWakeups_
//              (a queue gained room). Owns demuxer_ (abort() is the one call other threads
//              make on it) and timeline_.
//   video      videoTrack_.packets -> decoder -> deinterlacer -> videoFrames_; waits on the
//              packet queue and for room in the frame queue. Owns videoTrack_.decoder.
//   audio      audioTrack_.packets -> decoder -> resampler -> audioFrames_, likewise. Owns
//              audioTrack_.decoder.
//   output     audioFrames_ -> the audio sink, setting clock_ from what is heard and
//              limiting it to what was written. Waits on audioFrames_ for sound and on wake_
//              for the Playing state. Owns sink_ (opened by the reader before this thread
//              starts; interrupt() is called from the stop callback).
//   subtitles  subtitleTrack_.packets -> decoder -> subtitles_; waits on wake_ for room.
//              Owns subtitleTrack_.decoder.
//   presenter  the buffering state machine; takes due pictures from videoFrames_, drops late
//              ones, converts them and publishes currentImage_; picks the current subtitle.
//              Sleeps on wake_ until the next picture or subtitle is due or
//              presenterWakeups_ changes (media arrived, a state change, a seek). Owns
//              converter_, shownImage_, spareImage_ (a picture buffer reused once the
//              screen has let go of it) and audioStoppedSerial_.
// Every wait that a condition ends is ended by it; each also has a bounded timeout as a
// backstop. The player's own methods (the controls and getters) may be called from any
// thread.
// Shared fields and their guards:
//   mutex_           state_, failure_, userPaused_, settings_, info_, durationSec_,
//                    startTimeSec_, seekRequestSec_, seekTargetSec_, readerEndedSerial_,
//                    displayWidth_/Height_, subtitlesEnabled_, subtitles_, currentSubtitle_,
//                    positionAfterSeekSec_, bufferedAtStartSec_, readerWakeups_,
//                    presenterWakeups_. wake_ (with mutex_) wakes the reader, the output,
//                    the subtitle decoder and the presenter.
//   imageMutex_      currentImage_.
//   deliveryMutex_   taken before mutex_ around every state change and held while the
//                    listener is called, so that listener calls never overtake each other.
//   own locks        the packet and frame queues and clock_.
//   atomics          serial_, the tracks' finished serials, readerBlocked_, volume_,
//                    audioOutput_, the statistics counters.
// Lock order: deliveryMutex_, then mutex_, then any queue's or the clock's own lock; no
// thread takes a lock earlier in this order while holding a later one.
// Calls go downward (player -> queues -> FFmpeg); the threads talk only through the queues,
// the clock and the fields above. The tracks' stream indices and decoders are set by the
// reader before it starts the other threads and never change after.
#pragma once

#include <player/engine/AudioSink.h>
#include <player/engine/Clock.h>
#include <player/engine/Converter.h>
#include <player/engine/Decoder.h>
#include <player/engine/Demuxer.h>
#include <player/engine/FrameQueue.h>
#include <player/engine/PacketQueue.h>
#include <player/engine/Player.h>
#include <player/engine/Timeline.h>
#include <player/engine/Track.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace player {

// Bounds of the queues between the threads. The media ahead is held compressed, as packets;
// decoded pictures wait only in a short queue ahead of the presenter, enough to absorb the
// decoder's jitter. Decoded sound is small and may wait longer.
inline constexpr std::size_t kVideoFrameQueueCount = 4;
inline constexpr std::size_t kVideoFrameQueueBytes = std::size_t{512} << 20;
inline constexpr std::size_t kAudioFrameQueueCount = 4096;
inline constexpr std::size_t kAudioFrameQueueBytes = std::size_t{64} << 20;
inline constexpr std::size_t kSubtitleQueueCount = 64;
// The reader also waits while the packets held come to this much, whatever their duration.
inline constexpr std::size_t kPacketQueueBytes = std::size_t{128} << 20;
// How far past the maximum a track may be read while another track holds nothing.
inline constexpr double kStarvedTrackSlackSec = 5.0;

class Player::Impl {
public:
    Impl(const Settings& settings, std::string url, std::shared_ptr<PlayerListener> listener, OutputNames names);
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // The player's controls and getters, as Player.h describes them.
    PlayerState state() const;
    std::string failureMessage() const;
    std::optional<double> durationSec() const;
    double positionSec() const;
    void seek(double positionSec);
    void seekBy(double deltaSec);
    void setUserPaused(bool paused);
    void setVolume(double volume);
    double volume() const;
    void setDisplaySize(int width, int height);
    std::shared_ptr<const VideoImage> currentImage() const;
    std::optional<Subtitle> currentSubtitle() const;
    void setSubtitlesEnabled(bool enabled);
    bool subtitlesEnabled() const;
    std::optional<StreamInfo> info() const;
    void lowMemoryWarning();
    Settings settings() const;
    PlaybackStatistics statistics() const;

private:
    using VideoFrame = TimedFrame<FramePtr>;
    using AudioChunk = TimedFrame<std::vector<std::uint8_t>>;
    struct QueuedSubtitle {
        Subtitle subtitle;
        int serial = 0;
    };

    void runReader(std::stop_token stop);
    std::optional<Failure> openStream();
    void startThreads();
    std::array<Track*, 3> tracks();
    std::array<const Track*, 3> tracks() const;
    // The track the reader keeps packets of, or none.
    const Track* trackOf(int streamIndex) const;
    Track* trackOf(int streamIndex);
    // The media of a track held ahead of the playing position: its packets and its decoded
    // frames.
    double heldAheadSec(const Track& track) const;
    double packetDurationSec(const Track& track, const AVPacket& packet) const;
    // With mutex_: the packet's track holds less than the maximum, or nothing at all.
    bool hasRoomFor(const AVPacket& packet) const;
    // Wake-ups: with mutex_ held, every waiting thread; without it, the reader (a queue has
    // gained room) or the presenter (a queue has gained media).
    void wakeAllLocked();
    void wakeReader();
    void wakePresenter();
    // Sets the buffering limits in force and the bounds of the queues together.
    void applyBufferLimits(double minSec, double maxSec);
    void performSeek(double targetSec);
    void routePacket(PacketPtr packet);
    void endOfStream();

    void runVideoDecoder(std::stop_token stop);
    void runAudioDecoder(std::stop_token stop);
    void runAudioOutput(std::stop_token stop);
    void runSubtitleDecoder(std::stop_token stop);
    void runPresenter(std::stop_token stop);

    void updateBuffering();
    // Shows the latest due picture (or the first one) and drops the late ones before it.
    bool showDueFrame(bool firstOnly);
    void showFrame(const AVFrame* frame, double ptsSec);
    // Picks the subtitle shown now; gives the seconds until the next one is shown or hidden.
    double updateSubtitle();

    double bufferedAheadSec() const;
    bool cannotBufferMore() const;
    bool drained(int serial) const;
    void changeState(PlayerState state);
    void fail(Failure failure);

    const std::string url_;
    const std::shared_ptr<PlayerListener> listener_;
    const OutputNames names_;
    const bool deinterlacingDisabled_;

    std::stop_source stop_;
    Demuxer demuxer_;
    Timeline timeline_{0};
    bool timestampsMayJump_ = false;
    Track videoTrack_;
    Track audioTrack_;
    Track subtitleTrack_;
    std::unique_ptr<AudioSink> sink_;
    Converter converter_;
    std::shared_ptr<VideoImage> shownImage_;
    std::shared_ptr<VideoImage> spareImage_;
    int audioStoppedSerial_ = -1; // the serial for which the sound has stopped coming
    double videoFrameDurationSec_ = 0.04;

    FrameQueue<FramePtr> videoFrames_;
    FrameQueue<std::vector<std::uint8_t>> audioFrames_;
    Clock clock_;

    std::atomic<int> serial_{0};
    std::atomic<double> volume_{1.0};
    std::atomic<bool> audioOutput_{false};
    std::atomic<bool> readerBlocked_{false};
    std::atomic<double> peakVideoHeldSec_{0};
    std::atomic<double> peakAudioHeldSec_{0};
    std::atomic<long long> framesShown_{0};
    std::atomic<long long> lateFramesDropped_{0};
    std::atomic<long long> deinterlacedFrames_{0};
    std::atomic<long long> demuxErrorsSkipped_{0};
    std::atomic<long long> decodeErrorsSkipped_{0};

    mutable std::mutex mutex_;
    std::condition_variable_any wake_;
    int readerWakeups_ = 0;
    int presenterWakeups_ = 0;
    PlayerState state_ = PlayerState::Opening;
    std::optional<Failure> failure_;
    bool userPaused_ = false;
    Settings settings_;
    std::optional<StreamInfo> info_;
    std::optional<double> durationSec_;
    double startTimeSec_ = 0;
    std::optional<double> seekRequestSec_;
    double seekTargetSec_ = -1;
    double positionAfterSeekSec_ = 0;
    int readerEndedSerial_ = -1;
    int displayWidth_ = 0;
    int displayHeight_ = 0;
    bool subtitlesEnabled_ = true;
    std::deque<QueuedSubtitle> subtitles_;
    std::optional<Subtitle> currentSubtitle_;
    double bufferedAtStartSec_ = 0;

    mutable std::mutex imageMutex_;
    std::shared_ptr<const VideoImage> currentImage_;

    std::recursive_mutex deliveryMutex_;

    // Last, so that they are joined before anything they use goes away.
    std::mutex threadsMutex_;
    std::jthread videoThread_;
    std::jthread audioThread_;
    std::jthread outputThread_;
    std::jthread subtitleThread_;
    std::jthread presenterThread_;
    std::jthread readerThread_;
};

} // namespace player
