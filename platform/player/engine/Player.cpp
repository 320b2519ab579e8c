// The player's controls, its state and the reader thread. The design comment in Player.h
// says which thread owns what.
#include <player/engine/Player.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace player {
namespace {

// How often a waiting reader looks again at its queues and requests.
constexpr std::chrono::milliseconds kReaderPollMs{10};
// Demuxer errors in a row, without an I/O error, after which the stream counts as ended.
constexpr int kMaxConsecutiveReadErrors = 64;

// FFmpeg reports what it meets on stderr from info level up; the app shows its own failures,
// so only FFmpeg's errors stay.
void quietFfmpegLogging()
{
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_ERROR); });
}

bool isAttachedPicture(const AVStream* stream)
{
    return (stream->disposition & AV_DISPOSITION_ATTACHED_PIC) != 0;
}

} // namespace

Player::Player(std::string url, const Parameters& parameters, std::shared_ptr<PlayerListener> listener)
    : Player(resolveParameters(parameters), std::move(url), std::move(listener))
{ }

Player::Player(const Settings& settings, std::string url, std::shared_ptr<PlayerListener> listener)
    : url_(std::move(url))
    , listener_(std::move(listener))
    , deinterlacingDisabled_(settings.deinterlacingDisabled)
    , videoFrames_(kVideoFrameQueueCount, kVideoFrameQueueBytes, settings.maxBufferedDurationSec)
    , audioFrames_(kAudioFrameQueueCount, kAudioFrameQueueBytes, settings.maxBufferedDurationSec)
    , settings_(settings)
{
    quietFfmpegLogging();
    reader_ = std::jthread([this] { runReader(stop_.get_token()); });
}

Player::~Player()
{
    {
        std::lock_guard lock(threadsMutex_);
        stop_.request_stop();
    }
    demuxer_.abort();
    reader_.join();
    for (std::jthread* thread : {&video_, &audio_, &output_, &subtitleThread_, &presenter_}) {
        if (thread->joinable())
            thread->join();
    }
}

PlayerState Player::state() const
{
    std::lock_guard lock(mutex_);
    return state_;
}

std::string Player::failureMessage() const
{
    std::lock_guard lock(mutex_);
    return failure_ ? std::string(player::failureMessage(*failure_)) : std::string();
}

std::optional<double> Player::durationSec() const
{
    std::lock_guard lock(mutex_);
    return durationSec_;
}

double Player::positionSec() const
{
    const double clock = clock_.seconds();
    std::lock_guard lock(mutex_);
    if (std::isnan(clock) || seekRequestSec_)
        return positionAfterSeekSec_;
    return std::max(0.0, clock - startTimeSec_);
}

void Player::seek(double positionSec)
{
    std::lock_guard lock(mutex_);
    if (!durationSec_ || state_ == PlayerState::Failed)
        return;
    seekRequestSec_ = std::clamp(positionSec, 0.0, *durationSec_);
    positionAfterSeekSec_ = *seekRequestSec_;
    wake_.notify_all();
}

void Player::seekBy(double deltaSec)
{
    seek(positionSec() + deltaSec);
}

void Player::play()
{
    setUserPaused(false);
}

void Player::pause()
{
    setUserPaused(true);
}

void Player::setUserPaused(bool paused)
{
    const PlayerState from = paused ? PlayerState::Playing : PlayerState::Paused;
    const PlayerState to = paused ? PlayerState::Paused : PlayerState::Playing;
    std::lock_guard delivery(deliveryMutex_);
    std::unique_lock lock(mutex_);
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

void Player::setVolume(double volume)
{
    volume_ = std::clamp(volume, 0.0, 1.0);
}

double Player::volume() const
{
    return volume_;
}

void Player::setDisplaySize(int width, int height)
{
    std::lock_guard lock(mutex_);
    displayWidth_ = std::clamp(width, 0, kMaxDisplaySidePx);
    displayHeight_ = std::clamp(height, 0, kMaxDisplaySidePx);
}

std::shared_ptr<const VideoImage> Player::currentImage() const
{
    std::lock_guard lock(imageMutex_);
    return currentImage_;
}

std::optional<Subtitle> Player::currentSubtitle() const
{
    std::lock_guard lock(mutex_);
    return currentSubtitle_;
}

void Player::setSubtitlesEnabled(bool enabled)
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
    subtitlePackets_.flush();
    if (hadSubtitle && listener_)
        listener_->subtitleChanged();
}

bool Player::subtitlesEnabled() const
{
    std::lock_guard lock(mutex_);
    return subtitlesEnabled_;
}

std::optional<StreamInfo> Player::info() const
{
    std::lock_guard lock(mutex_);
    return info_;
}

void Player::lowMemoryWarning()
{
    std::unique_lock lock(mutex_);
    if (state_ == PlayerState::Failed)
        return;
    if (settings_.minBufferedDurationSec == 0 && settings_.maxBufferedDurationSec == 0) {
        lock.unlock();
        fail(Failure::OutOfMemory);
        return;
    }
    settings_.minBufferedDurationSec = 0;
    settings_.maxBufferedDurationSec = 0;
    lock.unlock();
    videoFrames_.setMaxDuration(0);
    audioFrames_.setMaxDuration(0);
    videoFrames_.flush();
    audioFrames_.flush();
}

Settings Player::settings() const
{
    std::lock_guard lock(mutex_);
    return settings_;
}

PlaybackStatistics Player::statistics() const
{
    PlaybackStatistics statistics;
    {
        std::lock_guard lock(mutex_);
        statistics.bufferedAtLastStartSec = bufferedAtStartSec_;
    }
    statistics.peakVideoBufferedSec = videoFrames_.peakDurationSec();
    statistics.peakAudioBufferedSec = audioFrames_.peakDurationSec();
    statistics.framesShown = framesShown_;
    statistics.lateFramesDropped = lateFramesDropped_;
    statistics.deinterlacedFrames = deinterlacedFrames_;
    statistics.audioOutput = audioOutput_;
    return statistics;
}

void Player::changeState(PlayerState state)
{
    std::lock_guard delivery(deliveryMutex_);
    {
        std::lock_guard lock(mutex_);
        if (state_ == state || state_ == PlayerState::Failed)
            return;
        state_ = state;
        wake_.notify_all();
    }
    if (listener_)
        listener_->stateChanged(state, {});
}

void Player::fail(Failure failure)
{
    std::lock_guard delivery(deliveryMutex_);
    {
        std::lock_guard lock(mutex_);
        if (state_ == PlayerState::Failed)
            return;
        state_ = PlayerState::Failed;
        failure_ = failure;
        wake_.notify_all();
    }
    clock_.pause();
    demuxer_.abort();
    if (listener_)
        listener_->stateChanged(PlayerState::Failed, player::failureMessage(failure));
}

void Player::runReader(std::stop_token stop)
{
    if (url_.empty()) {
        fail(Failure::OpenFile);
        return;
    }
    if (const auto failure = openStream()) {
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
    int consecutiveErrors = 0;
    while (!stop.stop_requested()) {
        std::optional<double> seekTarget;
        {
            std::unique_lock lock(mutex_);
            if (state_ == PlayerState::Failed)
                return;
            // The request stays until the seek is done, so that the position is its target meanwhile.
            seekTarget = seekRequestSec_;
            if (!seekTarget && (readerEndedSerial_ == serial_ || readerShouldWait())) {
                wake_.wait_for(lock, stop, kReaderPollMs, [this] { return seekRequestSec_.has_value(); });
                continue;
            }
        }
        if (seekTarget) {
            performSeek(*seekTarget);
            continue;
        }
        const int result = demuxer_.read(packet.get());
        if (result == AVERROR_EXIT) {
            if (!stop.stop_requested() && demuxer_.timedOut())
                fail(Failure::OpenFile);
            return;
        }
        if (result == AVERROR_EOF) {
            endOfStream();
            continue;
        }
        if (result < 0) {
            if (demuxer_.ioFailed()) {
                fail(Failure::OpenFile);
                return;
            }
            if (++consecutiveErrors >= kMaxConsecutiveReadErrors)
                endOfStream();
            continue;
        }
        consecutiveErrors = 0;
        PacketPtr owned(av_packet_alloc());
        if (!owned) {
            fail(Failure::AllocateFrame);
            return;
        }
        av_packet_move_ref(owned.get(), packet.get());
        routePacket(std::move(owned));
    }
}

std::optional<Failure> Player::openStream()
{
    if (const auto failure = demuxer_.open(url_))
        return failure;
    AVFormatContext* context = demuxer_.context();
    const int video = av_find_best_stream(context, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (video >= 0 && !isAttachedPicture(context->streams[video]))
        videoStream_ = video;
    audioStream_ = av_find_best_stream(context, AVMEDIA_TYPE_AUDIO, -1, videoStream_, nullptr, 0);
    if (videoStream_ < 0 && audioStream_ < 0)
        return Failure::FindStream;
    if (videoStream_ >= 0) {
        if (const auto failure = videoDecoder_.open(context->streams[videoStream_]))
            return failure;
        const AVRational rate = av_guess_frame_rate(context, context->streams[videoStream_], nullptr);
        if (rate.num > 0 && rate.den > 0)
            videoFrameDurationSec_ = av_q2d(av_inv_q(rate));
    }
    if (audioStream_ >= 0) {
        if (const auto failure = audioDecoder_.open(context->streams[audioStream_]))
            return failure;
        sink_ = AudioSink::open(stop_.get_token());
        audioOutput_ = sink_ != nullptr;
    }
    // Subtitles are an extra: a track that cannot be decoded is left out, not a failure.
    const int subtitle = av_find_best_stream(context, AVMEDIA_TYPE_SUBTITLE, -1, -1, nullptr, 0);
    if (subtitle >= 0 && !subtitleDecoder_.open(context->streams[subtitle]))
        subtitleStream_ = subtitle;

    timeline_ = Timeline(static_cast<int>(context->nb_streams));
    timestampsMayJump_ = demuxer_.timestampsMayJump();

    std::lock_guard lock(mutex_);
    info_ = describeStreams(context);
    startTimeSec_ = demuxer_.startTimeSec();
    durationSec_ = demuxer_.durationSec();
    return std::nullopt;
}

void Player::startThreads()
{
    std::lock_guard lock(threadsMutex_);
    if (stop_.stop_requested())
        return;
    const std::stop_token stop = stop_.get_token();
    if (videoStream_ >= 0)
        video_ = std::jthread([this, stop] { runVideoDecoder(stop); });
    if (audioStream_ >= 0) {
        audio_ = std::jthread([this, stop] { runAudioDecoder(stop); });
        output_ = std::jthread([this, stop] { runAudioOutput(stop); });
    }
    if (subtitleStream_ >= 0)
        subtitleThread_ = std::jthread([this, stop] { runSubtitleDecoder(stop); });
    presenter_ = std::jthread([this, stop] { runPresenter(stop); });
}

bool Player::readerShouldWait() const
{
    const bool videoEnough = videoStream_ < 0 || videoPackets_.count() >= kPacketQueueCountPerStream;
    const bool audioEnough = audioStream_ < 0 || audioPackets_.count() >= kPacketQueueCountPerStream;
    const std::size_t bytes = videoPackets_.bytes() + audioPackets_.bytes() + subtitlePackets_.bytes();
    const bool oneAtMost
        = videoPackets_.count() >= kPacketQueueMaxCount || audioPackets_.count() >= kPacketQueueMaxCount;
    return bytes >= kPacketQueueBytes || (videoEnough && audioEnough) || oneAtMost;
}

void Player::performSeek(double targetSec)
{
    const bool sought = demuxer_.seek(targetSec);
    {
        std::lock_guard lock(mutex_);
        if (seekRequestSec_ == targetSec)
            seekRequestSec_.reset();
        if (!sought)
            return;
        ++serial_;
        timeline_.reset();
        readerEndedSerial_ = -1;
        seekTargetSec_ = startTimeSec_ + targetSec;
        subtitles_.clear();
        clock_.reset();
    }
    videoPackets_.flush();
    audioPackets_.flush();
    subtitlePackets_.flush();
    videoFrames_.flush();
    audioFrames_.flush();
    // Decoders see the new serial on the first packet and flush themselves then.
    changeState(PlayerState::Buffering);
}

void Player::routePacket(PacketPtr packet)
{
    const int serial = serial_;
    const int index = packet->stream_index;
    if (timestampsMayJump_) {
        if (index == videoStream_)
            timeline_.place(packet.get(), videoDecoder_.timeBase(), true);
        else if (index == audioStream_)
            timeline_.place(packet.get(), audioDecoder_.timeBase(), true);
        else if (index == subtitleStream_)
            timeline_.place(packet.get(), subtitleDecoder_.timeBase(), false);
    }
    if (index == videoStream_) {
        videoPackets_.push({std::move(packet), serial});
    } else if (index == audioStream_) {
        audioPackets_.push({std::move(packet), serial});
    } else if (index == subtitleStream_) {
        std::lock_guard lock(mutex_);
        if (subtitlesEnabled_)
            subtitlePackets_.push({std::move(packet), serial});
    }
}

void Player::endOfStream()
{
    const int serial = serial_;
    if (videoStream_ >= 0)
        videoPackets_.push({nullptr, serial});
    if (audioStream_ >= 0)
        audioPackets_.push({nullptr, serial});
    std::lock_guard lock(mutex_);
    readerEndedSerial_ = serial;
    wake_.notify_all();
}

} // namespace player
