// The player's controls, its state and the reader thread. The design comment in PlayerImpl.h
// says which thread owns what.
#include <player/engine/PlayerImpl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <utility>

namespace player {
namespace {

// The longest a waiting reader sleeps without being woken: a backstop, as every change it
// waits for wakes it.
constexpr std::chrono::milliseconds kReaderBackstopMs{100};
// Demuxer errors in a row, without an I/O error, after which the stream counts as ended.
constexpr int kMaxConsecutiveReadErrors = 64;

// FFmpeg reports what it meets on stderr from info level up; the app shows its own failures,
// so only FFmpeg's errors stay.
void quietFfmpegLogging()
{
    // FFmpeg's log level is global to the process, so one call serves however many players are
    // created.
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_ERROR); });
}

} // namespace

Player::Impl::Impl(
    const Settings& settings, std::string url, std::shared_ptr<PlayerListener> listener, OutputNames names)
    : url_(std::move(url))
    , listener_(std::move(listener))
    , names_(std::move(names))
    , deinterlacingDisabled_(settings.deinterlacingDisabled)
    , videoFrames_(kVideoFrameQueueCount, kVideoFrameQueueBytes, settings.maxBufferedDurationSec)
    , audioFrames_(kAudioFrameQueueCount, kAudioFrameQueueBytes, settings.maxBufferedDurationSec)
    , settings_(settings)
{
    quietFfmpegLogging();
    // Started in the body, once all members are initialised, because the new thread uses them
    // straight away.
    readerThread_ = std::jthread([this] { runReader(stop_.get_token()); });
}

// The order matters. The stop request comes first, so that the reader takes the aborted read for a
// shutdown and not a failure. The abort then frees a reader blocked in the demuxer. The reader is
// joined before the others because it is the thread that creates them: after that join the other
// thread members no longer change.
Player::Impl::~Impl()
{
    {
        // Shares its mutex with startThreads(): either that function sees the stop and starts
        // nothing, or it has finished and its threads are there to be joined.
        std::lock_guard lock(threadsMutex_);
        stop_.request_stop();
    }
    demuxer_.abort();
    readerThread_.join();
    for (std::jthread* thread : {&videoThread_, &audioThread_, &outputThread_, &subtitleThread_, &presenterThread_}) {
        if (thread->joinable())
            thread->join();
    }
}

PlayerState Player::Impl::state() const
{
    std::lock_guard lock(mutex_);
    return state_;
}

std::string Player::Impl::failureMessage() const
{
    std::lock_guard lock(mutex_);
    return failure_ ? std::string(player::failureMessage(*failure_)) : std::string();
}

std::optional<double> Player::Impl::durationSec() const
{
    std::lock_guard lock(mutex_);
    return durationSec_;
}

// While a seek is pending, or the clock has no time, this is the last seek target, so a position
// display does not jump back. Otherwise the stream's start time is taken off: a clock of 105 with
// a start of 100 gives 5, and a clock slightly before the start gives 0.
double Player::Impl::positionSec() const
{
    const double clock = clock_.seconds();
    std::lock_guard lock(mutex_);
    if (std::isnan(clock) || seekRequestSec_)
        return positionAfterSeekSec_;
    return std::max(0.0, clock - startTimeSec_);
}

void Player::Impl::seek(double positionSec)
{
    std::lock_guard lock(mutex_);
    // Without a known duration, as while opening or in a live stream, the request is dropped.
    if (!durationSec_ || state_ == PlayerState::Failed)
        return;
    // A newer request replaces one not yet served, so only the latest is carried out. In a stream
    // of 120 seconds a request for 130 becomes 120.
    seekRequestSec_ = std::clamp(positionSec, 0.0, *durationSec_);
    positionAfterSeekSec_ = *seekRequestSec_;
    wakeAllLocked();
}

// Steps add up even before the reader has served them, since positionSec() returns the pending
// target: two steps of 10 from 30 ask for 40 and then 50.
void Player::Impl::seekBy(double deltaSec)
{
    seek(positionSec() + deltaSec);
}

void Player::Impl::setUserPaused(bool paused)
{
    const PlayerState from = paused ? PlayerState::Playing : PlayerState::Paused;
    const PlayerState to = paused ? PlayerState::Paused : PlayerState::Playing;
    // deliveryMutex_ is taken before mutex_, here and wherever both are needed, and is held
    // through the listener call so that state changes are reported in the order they happen.
    // mutex_ is released first, leaving the listener free to ask for the state.
    std::lock_guard delivery(deliveryMutex_);
    std::unique_lock lock(mutex_);
    // Stored before the state is checked, so a choice made while opening or buffering is not lost.
    userPaused_ = paused;
    if (state_ != from)
        return;
    state_ = to;
    if (paused)
        clock_.pause();
    else
        clock_.resume();
    wake_.notify_all();
    lock.unlock();
    if (listener_)
        listener_->stateChanged(to, {});
}

void Player::Impl::setVolume(double volume)
{
    volume_ = std::clamp(volume, 0.0, 1.0);
}

double Player::Impl::volume() const
{
    return volume_;
}

void Player::Impl::setDisplaySize(int width, int height)
{
    std::lock_guard lock(mutex_);
    // A negative side becomes 0 and one of 10000 becomes 8192.
    displayWidth_ = std::clamp(width, 0, kMaxDisplaySidePx);
    displayHeight_ = std::clamp(height, 0, kMaxDisplaySidePx);
}

std::shared_ptr<const VideoImage> Player::Impl::currentImage() const
{
    std::lock_guard lock(imageMutex_);
    return currentImage_;
}

std::optional<Subtitle> Player::Impl::currentSubtitle() const
{
    std::lock_guard lock(mutex_);
    return currentSubtitle_;
}

// Disabling also drops the texts waiting, the one showing and the packets not yet decoded.
// Enabling restores none of them: subtitles return with the packets read from then on.
void Player::Impl::setSubtitlesEnabled(bool enabled)
{
    std::lock_guard delivery(deliveryMutex_);
    std::unique_lock lock(mutex_);
    subtitlesEnabled_ = enabled;
    if (enabled)
        return;
    subtitles_.clear();
    const bool hadSubtitle = currentSubtitle_.has_value();
    currentSubtitle_.reset();
    lock.unlock();
    // The flag was cleared under mutex_, and routePacket() checks it and pushes under the same
    // mutex, so no subtitle packet can slip in after this flush.
    subtitleTrack_.packets.flush();
    if (hadSubtitle && listener_)
        listener_->subtitleChanged();
}

bool Player::Impl::subtitlesEnabled() const
{
    std::lock_guard lock(mutex_);
    return subtitlesEnabled_;
}

std::optional<StreamInfo> Player::Impl::info() const
{
    std::lock_guard lock(mutex_);
    return info_;
}

void Player::Impl::lowMemoryWarning()
{
    std::unique_lock lock(mutex_);
    if (state_ == PlayerState::Failed)
        return;
    if (settings_.minBufferedDurationSec == 0 && settings_.maxBufferedDurationSec == 0) {
        // fail() takes deliveryMutex_ and then mutex_ itself, so mutex_ must not be held here.
        lock.unlock();
        fail(Failure::OutOfMemory);
        return;
    }
    lock.unlock();
    // The limits go down before the queues are emptied; the other way round, the reader and
    // decoders could fill them again up to the old limits.
    applyBufferLimits(0, 0);
    for (Track* track : tracks())
        track->packets.flush();
    videoFrames_.flush();
    audioFrames_.flush();
}

// The caller holds mutex_. The wakeups are counters and not flags: a waiter notes the number
// before it sleeps and goes on when it differs, so a change that falls between is not missed.
void Player::Impl::wakeAllLocked()
{
    ++readerWakeups_;
    ++presenterWakeups_;
    wake_.notify_all();
}

// Takes mutex_ itself, so it must be called without it; code that already holds the mutex uses
// wakeAllLocked().
void Player::Impl::wakeReader()
{
    {
        std::lock_guard lock(mutex_);
        ++readerWakeups_;
    }
    wake_.notify_all();
}

void Player::Impl::wakePresenter()
{
    {
        std::lock_guard lock(mutex_);
        ++presenterWakeups_;
    }
    wake_.notify_all();
}

void Player::Impl::applyBufferLimits(double minSec, double maxSec)
{
    {
        std::lock_guard lock(mutex_);
        settings_.minBufferedDurationSec = minSec;
        settings_.maxBufferedDurationSec = maxSec;
    }
    // Decoded pictures are bounded by their count; the duration bound is what lets a single
    // one through at a time when nothing may be held ahead.
    videoFrames_.setMaxDuration(maxSec);
    audioFrames_.setMaxDuration(maxSec);
    // The new limits may change whether the reader's held packet fits.
    wakeReader();
}

Settings Player::Impl::settings() const
{
    std::lock_guard lock(mutex_);
    return settings_;
}

// Gathered one by one, partly without mutex_, so the numbers need not all belong to the same
// instant.
PlaybackStatistics Player::Impl::statistics() const
{
    PlaybackStatistics statistics;
    {
        std::lock_guard lock(mutex_);
        statistics.bufferedAtLastStartSec = bufferedAtStartSec_;
    }
    statistics.peakVideoBufferedSec = peakVideoHeldSec_;
    statistics.peakAudioBufferedSec = peakAudioHeldSec_;
    statistics.peakVideoFramesQueued = static_cast<long long>(videoFrames_.peakCount());
    statistics.framesShown = framesShown_;
    statistics.lateFramesDropped = lateFramesDropped_;
    statistics.deinterlacedFrames = deinterlacedFrames_;
    statistics.demuxErrorsSkipped = demuxErrorsSkipped_;
    statistics.decodeErrorsSkipped = decodeErrorsSkipped_;
    statistics.audioOutput = audioOutput_;
    return statistics;
}

void Player::Impl::changeState(PlayerState state)
{
    std::lock_guard delivery(deliveryMutex_);
    {
        std::lock_guard lock(mutex_);
        // Failed is final, and setting the current state again is not reported to the listener.
        if (state_ == state || state_ == PlayerState::Failed)
            return;
        state_ = state;
        wakeAllLocked();
    }
    if (listener_)
        listener_->stateChanged(state, {});
}

void Player::Impl::fail(Failure failure)
{
    std::lock_guard delivery(deliveryMutex_);
    {
        std::lock_guard lock(mutex_);
        // The first failure wins: later ones, often just its consequences, change neither the
        // message nor the state.
        if (state_ == PlayerState::Failed)
            return;
        state_ = PlayerState::Failed;
        failure_ = failure;
        wakeAllLocked();
    }
    clock_.pause();
    // Ends a blocking read, so that the reader returns instead of waiting for data nobody will
    // play.
    demuxer_.abort();
    if (listener_)
        listener_->stateChanged(PlayerState::Failed, player::failureMessage(failure));
}

// Opens the stream, starts the other threads, then loops. Each turn does one thing: sleep, seek,
// pass on the held packet, or read the next one. A packet read is first held in pending, and is
// routed on a later turn once hasRoomFor() agrees.
void Player::Impl::runReader(std::stop_token stop)
{
    if (url_.empty()) {
        fail(Failure::OpenFile);
        return;
    }
    if (const auto failure = openStream()) {
        // Closing the player aborts the open, which then returns a failure that is not one to
        // report.
        if (!stop.stop_requested())
            fail(*failure);
        return;
    }
    changeState(PlayerState::Buffering);
    startThreads();

    PacketPtr packet(av_packet_alloc());
    if (!packet) {
        fail(Failure::AllocateFrame);
        return;
    }
    // The packet read last, held back while its track holds the most it may.
    PacketPtr pending;
    int consecutiveErrors = 0;
    while (!stop.stop_requested()) {
        std::optional<double> seekTarget;
        {
            std::unique_lock lock(mutex_);
            if (state_ == PlayerState::Failed)
                return;
            // The request stays until the seek is done, so that the position is its target meanwhile.
            seekTarget = seekRequestSec_;
            const bool blocked = pending && !hasRoomFor(*pending);
            // With a seek waiting, the reader does not count as blocked, because the seek throws
            // the held packet away.
            readerBlocked_ = blocked && !seekTarget;
            if (state_ == PlayerState::Buffering) {
                // What is held ahead changes: the presenter decides whether it is enough.
                ++presenterWakeups_;
                wake_.notify_all();
            }
            // Sleeps when the held packet does not fit, or when the stream has ended for the
            // current serial and nothing is held. A seek raises serial_, so the end noted before
            // it no longer holds the reader back.
            if (!seekTarget && (blocked || (!pending && readerEndedSerial_ == serial_))) {
                const int seen = readerWakeups_;
                wake_.wait_for(lock, stop, kReaderBackstopMs,
                    [&] { return seekRequestSec_.has_value() || readerWakeups_ != seen; });
                continue;
            }
        }
        if (seekTarget) {
            // This packet comes from the old position. If kept, routePacket() would give it the
            // new serial and it would pass for media from after the seek.
            pending.reset();
            performSeek(*seekTarget);
            continue;
        }
        // A packet that did not fit has already sent the loop round again, so this one has room.
        // Moving it out leaves pending null, and the next turn reads.
        if (pending) {
            routePacket(std::move(pending));
            continue;
        }
        switch (demuxer_.read(packet.get())) {
        case ReadResult::Stopped:
            // An abort ends the thread silently, as the closing or failing side already knows;
            // only a missed deadline is reported.
            if (!stop.stop_requested() && demuxer_.timedOut())
                fail(Failure::OpenFile);
            return;
        case ReadResult::Failed: fail(Failure::OpenFile); return;
        case ReadResult::End: endOfStream(); continue;
        case ReadResult::Skipped:
            ++demuxErrorsSkipped_;
            // One success resets the count. At the limit endOfStream() marks the end, so the next
            // turn sleeps instead of reading on.
            if (++consecutiveErrors >= kMaxConsecutiveReadErrors)
                endOfStream();
            continue;
        case ReadResult::Packet: break;
        }
        consecutiveErrors = 0;
        const Track* track = trackOf(packet->stream_index);
        if (!track) {
            // The packet object is reused for every read, so the data of a stream that is not
            // played must be released first.
            av_packet_unref(packet.get());
            continue;
        }
        pending.reset(av_packet_alloc());
        if (!pending) {
            fail(Failure::AllocateFrame);
            return;
        }
        // Hands over the data without copying it and leaves packet blank for the next read.
        av_packet_move_ref(pending.get(), packet.get());
        if (timestampsMayJump_)
            timeline_.place(pending.get(), track->decoder.timeBase(), track != &subtitleTrack_);
    }
}

// Runs on the reader thread before the decoder, output and presenter threads exist, so the tracks
// are set up without a lock. Either video or audio alone is enough to play, but a chosen video or
// audio stream whose decoder does not open fails the whole opening.
std::optional<Failure> Player::Impl::openStream()
{
    if (const auto failure = demuxer_.open(url_))
        return failure;
    const BestStreams best = demuxer_.bestStreams();
    videoTrack_.stream = best.video;
    audioTrack_.stream = best.audio;
    if (!videoTrack_.present() && !audioTrack_.present())
        return Failure::FindStream;
    if (videoTrack_.present()) {
        if (const auto failure = videoTrack_.decoder.open(demuxer_.stream(videoTrack_.stream)))
            return failure;
        // A stream without a frame rate keeps the duration already set. The value also stands in
        // for video packets that carry no duration.
        videoFrameDurationSec_ = demuxer_.frameDurationSec(videoTrack_.stream).value_or(videoFrameDurationSec_);
        videoTrack_.defaultPacketDurationSec = videoFrameDurationSec_;
    }
    if (audioTrack_.present()) {
        if (const auto failure = audioTrack_.decoder.open(demuxer_.stream(audioTrack_.stream)))
            return failure;
        const AVCodecParameters* audio = demuxer_.stream(audioTrack_.stream)->codecpar;
        // For example 1024 samples at 48000 Hz make about 0.0213 seconds per packet.
        if (audio->frame_size > 0 && audio->sample_rate > 0)
            audioTrack_.defaultPacketDurationSec = static_cast<double>(audio->frame_size) / audio->sample_rate;
        sink_ = AudioSink::open(stop_.get_token(), names_.applicationName, names_.soundDescription, volume_);
        // Having no sink is not a failure: the stream still opens and the audio threads still
        // start.
        audioOutput_ = sink_ != nullptr;
    }
    // Subtitles are an extra: a track that cannot be decoded is left out, not a failure.
    if (best.subtitle >= 0 && !subtitleTrack_.decoder.open(demuxer_.stream(best.subtitle)))
        subtitleTrack_.stream = best.subtitle;

    timeline_ = Timeline(demuxer_.streamCount());
    timestampsMayJump_ = demuxer_.timestampsMayJump();

    // From here on other threads may ask for these values, and a known duration makes seek()
    // accept requests.
    std::lock_guard lock(mutex_);
    info_ = demuxer_.describe();
    startTimeSec_ = demuxer_.startTimeSec();
    durationSec_ = demuxer_.durationSec();
    return std::nullopt;
}

void Player::Impl::startThreads()
{
    std::lock_guard lock(threadsMutex_);
    if (stop_.stop_requested())
        return;
    const std::stop_token stop = stop_.get_token();
    if (videoTrack_.present())
        videoThread_ = std::jthread([this, stop] { runVideoDecoder(stop); });
    if (audioTrack_.present()) {
        audioThread_ = std::jthread([this, stop] { runAudioDecoder(stop); });
        outputThread_ = std::jthread([this, stop] { runAudioOutput(stop); });
    }
    if (subtitleTrack_.present())
        subtitleThread_ = std::jthread([this, stop] { runSubtitleDecoder(stop); });
    presenterThread_ = std::jthread([this, stop] { runPresenter(stop); });
}

std::array<Track*, 3> Player::Impl::tracks()
{
    return {&videoTrack_, &audioTrack_, &subtitleTrack_};
}

std::array<const Track*, 3> Player::Impl::tracks() const
{
    return {&videoTrack_, &audioTrack_, &subtitleTrack_};
}

const Track* Player::Impl::trackOf(int streamIndex) const
{
    for (const Track* track : tracks()) {
        // An absent track is skipped, whatever index is asked for.
        if (track->present() && track->stream == streamIndex)
            return track;
    }
    return nullptr;
}

Track* Player::Impl::trackOf(int streamIndex)
{
    return const_cast<Track*>(std::as_const(*this).trackOf(streamIndex));
}

// Adds up the media at each stage: packets waiting, what the decoder is working on, and decoded
// frames waiting. With 1.5, 0.04 and 0.5 seconds the track holds 2.04. For subtitles no decoded
// part is counted.
double Player::Impl::heldAheadSec(const Track& track) const
{
    const double decodedSec = &track == &videoTrack_ ? videoFrames_.durationSec()
        : &track == &audioTrack_                     ? audioFrames_.durationSec()
                                                     : 0;
    return track.packets.durationSec() + track.decodingSec + decodedSec;
}

double Player::Impl::packetDurationSec(const Track& track, const AVPacket& packet) const
{
    return packet.duration > 0 ? secondsOf(packet.duration, track.decoder.timeBase()) : track.defaultPacketDurationSec;
}

// Needs mutex_ held, as it reads settings_. The byte bound covers all tracks together and comes
// first, so neither an empty track nor a starved one gets past it.
bool Player::Impl::hasRoomFor(const AVPacket& packet) const
{
    const Track* track = trackOf(packet.stream_index);
    // Subtitles are sparse and small: they never hold the reader back.
    if (!track || track == &subtitleTrack_)
        return true;
    std::size_t bytes = 0;
    for (const Track* each : tracks())
        bytes += each->packets.bytes();
    if (bytes >= kPacketQueueBytes)
        return false;
    const double maxSec = settings_.maxBufferedDurationSec;
    const double held = heldAheadSec(*track);
    const double neededSec = held + packetDurationSec(*track, packet);
    // With a maximum of 0 a track takes one packet at a time. Otherwise a track holding nothing
    // takes any packet, even one longer than the maximum, or it could never start. With a maximum
    // of 4 and 3.98 held, a packet of 0.04 would make 4.02 and has to wait.
    if (maxSec <= 0 ? track->packets.count() == 0 : held == 0 || neededSec <= maxSec)
        return true;
    // This track's decoder may be waiting for the presenter, which waits for a track that
    // holds nothing: read on, a bounded way past the maximum, until that track gets media.
    const int serial = serial_;
    for (const Track* other : {&videoTrack_, &audioTrack_}) {
        // A track that has finished needs no more media, so its being empty is no reason to read
        // on.
        if (other != track && other->present() && !other->finished(serial) && heldAheadSec(*other) == 0)
            return neededSec <= maxSec + kStarvedTrackSlackSec;
    }
    return false;
}

void Player::Impl::performSeek(double targetSec)
{
    const bool sought = demuxer_.seek(targetSec);
    {
        std::lock_guard lock(mutex_);
        // The demuxer seek ran without the lock, so a newer target may have arrived meanwhile; it
        // is left in place and served on the next turn.
        if (seekRequestSec_ == targetSec)
            seekRequestSec_.reset();
        // After a failed seek nothing is flushed and reading goes on under the old serial.
        if (!sought)
            return;
        // Raised before the queues are flushed: a decoder may still push a frame from the old
        // position afterwards, and its older serial gives it away.
        ++serial_;
        timeline_.reset();
        readerBlocked_ = false;
        readerEndedSerial_ = -1;
        // In the stream's own time: a target of 30 in a stream starting at 100 is 130.
        seekTargetSec_ = startTimeSec_ + targetSec;
        subtitles_.clear();
        clock_.reset();
    }
    videoTrack_.packets.flush();
    audioTrack_.packets.flush();
    subtitleTrack_.packets.flush();
    videoFrames_.flush();
    audioFrames_.flush();
    // Decoders see the new serial on the first packet and flush themselves then.
    changeState(PlayerState::Buffering);
}

void Player::Impl::routePacket(PacketPtr packet)
{
    // One serial is read for the whole call; performSeek(), which raises it, runs on this same
    // thread.
    const int serial = serial_;
    Track* track = trackOf(packet->stream_index);
    if (!track)
        return;
    if (track == &subtitleTrack_) {
        std::lock_guard lock(mutex_);
        if (subtitlesEnabled_)
            track->packets.push({std::move(packet), serial, 0});
        return;
    }
    const double durationSec = packetDurationSec(*track, *packet);
    track->packets.push({std::move(packet), serial, durationSec});
    std::atomic<double>& peak = track == &videoTrack_ ? peakVideoHeldSec_ : peakAudioHeldSec_;
    // Measured right after the push, when the reader has just raised the amount held.
    const double held = heldAheadSec(*track);
    if (held > peak)
        peak = held;
}

// The null packets tell the decoders to drain. They are queued before the end is recorded, so
// whoever sees readerEndedSerial_ set can count on the markers having been pushed. Subtitles get
// no marker.
void Player::Impl::endOfStream()
{
    const int serial = serial_;
    if (videoTrack_.present())
        videoTrack_.packets.push({nullptr, serial});
    if (audioTrack_.present())
        audioTrack_.packets.push({nullptr, serial});
    std::lock_guard lock(mutex_);
    readerEndedSerial_ = serial;
    wakeAllLocked();
}

} // namespace player
