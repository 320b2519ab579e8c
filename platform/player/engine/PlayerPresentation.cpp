// The player's presenter thread: buffering, pictures in time with the clock, subtitles.
#include <player/engine/Player.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace player {
namespace {

// Longest the presenter sleeps between two looks at the clock and the queues.
constexpr double kPresenterPollSec = 0.01;
constexpr double kPresenterMinSleepSec = 0.001;

template <typename Queue> void dropStale(Queue& queue, int serial)
{
    while (const auto front = queue.front()) {
        if (front->second == serial)
            return;
        queue.tryPop();
    }
}

} // namespace

void Player::runPresenter(std::stop_token stop)
{
    int shownSerial = -1;
    while (!stop.stop_requested()) {
        updateBuffering();
        const PlayerState state = this->state();
        if (state == PlayerState::Playing || (state == PlayerState::Paused && shownSerial != serial_)) {
            // The first picture after a start or a seek is always shown, even when the clock
            // has started past it.
            if (showDueFrame(state != PlayerState::Playing || shownSerial != serial_))
                shownSerial = serial_;
        }
        updateSubtitle();

        double sleepSec = kPresenterPollSec;
        const auto front = videoFrames_.front();
        const double now = clock_.seconds();
        if (state == PlayerState::Playing && front && !std::isnan(now))
            sleepSec = std::clamp(front->first - now, kPresenterMinSleepSec, kPresenterPollSec);
        std::unique_lock lock(mutex_);
        wake_.wait_for(lock, stop, std::chrono::duration<double>(sleepSec), [] { return false; });
    }
}

double Player::bufferedAheadSec() const
{
    const int serial = serial_;
    const bool videoActive = videoStream_ >= 0 && videoFinishedSerial_ != serial;
    const bool audioActive = audioStream_ >= 0 && audioFinishedSerial_ != serial;
    const double video = videoFrames_.durationSec();
    const double audio = audioFrames_.durationSec();
    if (videoActive && audioActive)
        return std::min(video, audio);
    if (videoActive)
        return video;
    if (audioActive)
        return audio;
    return std::max(video, audio);
}

bool Player::cannotBufferMore() const
{
    // A track that gets nothing at all while the other has filled up must not hold playback
    // back for ever; a track that is merely slower to decode still has packets waiting.
    const bool videoStarved = videoStream_ >= 0 && videoFrames_.empty() && videoPackets_.count() == 0;
    const bool audioStarved = audioStream_ >= 0 && audioFrames_.empty() && audioPackets_.count() == 0;
    return videoFrames_.fullBeforeDuration() || audioFrames_.fullBeforeDuration()
        || (audioFrames_.full() && videoStarved) || (videoFrames_.full() && audioStarved);
}

bool Player::drained(int serial) const
{
    return readerEndedSerial_ == serial && (videoStream_ < 0 || videoFinishedSerial_ == serial)
        && (audioStream_ < 0 || audioFinishedSerial_ == serial);
}

void Player::updateBuffering()
{
    const int serial = serial_;
    dropStale(videoFrames_, serial);
    dropStale(audioFrames_, serial);
    const bool audioIsMaster = audioOutput_ || videoStream_ < 0;
    const auto masterFront = [&] { return audioIsMaster ? audioFrames_.front() : videoFrames_.front(); };

    std::lock_guard delivery(deliveryMutex_);
    std::unique_lock lock(mutex_);
    const PlayerState before = state_;
    const bool nothingLeft = videoFrames_.empty() && audioFrames_.empty();
    if (state_ == PlayerState::Buffering) {
        const double aheadSec = bufferedAheadSec();
        const bool ended = drained(serial);
        if (ended && nothingLeft) {
            state_ = PlayerState::Ended;
        } else if ((aheadSec > settings_.minBufferedDurationSec || ended || cannotBufferMore())
            && (ended || masterFront())) {
            // Playing starts only with something to play: a master track with nothing would
            // send it straight back to buffering, faster than the media changes.
            bufferedAtStartSec_ = aheadSec;
            auto front = masterFront();
            if (front && audioOutput_)
                clock_.setLimit(front->first);
            if (!front)
                front = videoFrames_.front() ? videoFrames_.front() : audioFrames_.front();
            if (front)
                clock_.set(front->first);
            state_ = userPaused_ ? PlayerState::Paused : PlayerState::Playing;
            if (state_ == PlayerState::Playing)
                clock_.resume();
        }
    } else if (state_ == PlayerState::Playing && !masterFront()) {
        if (!drained(serial)) {
            state_ = PlayerState::Buffering;
            clock_.pause();
        } else if (nothingLeft) {
            state_ = PlayerState::Ended;
            clock_.pause();
        }
    }
    const PlayerState after = state_;
    if (after != before)
        wake_.notify_all();
    lock.unlock();
    if (after != before && listener_)
        listener_->stateChanged(after, {});
}

bool Player::showDueFrame(bool firstOnly)
{
    const int serial = serial_;
    const double now = clock_.seconds();
    std::optional<VideoFrame> due;
    while (const auto front = videoFrames_.front()) {
        if (front->second == serial && !firstOnly && !(front->first <= now))
            break;
        auto frame = videoFrames_.tryPop();
        if (!frame)
            break;
        if (frame->serial != serial)
            continue;
        if (due)
            ++lateFramesDropped_;
        due = std::move(frame);
        if (firstOnly)
            break;
    }
    if (!due)
        return false;
    showFrame(due->payload.get(), due->ptsSec);
    return true;
}

void Player::showFrame(const AVFrame* frame, double ptsSec)
{
    int width = 0;
    int height = 0;
    double startSec = 0;
    {
        std::lock_guard lock(mutex_);
        width = displayWidth_;
        height = displayHeight_;
        startSec = startTimeSec_;
    }
    if (width == 0 || height == 0) {
        width = frame->width;
        height = frame->height;
    }
    auto image = spareImage_ && spareImage_.use_count() == 1 ? spareImage_ : std::make_shared<VideoImage>();
    if (!converter_.convert(frame, width, height, *image)) {
        fail(Failure::SetupScaler);
        return;
    }
    image->ptsSec = ptsSec - startSec;
    {
        std::lock_guard lock(imageMutex_);
        currentImage_ = image;
    }
    spareImage_ = std::exchange(shownImage_, std::move(image));
    ++framesShown_;
    std::lock_guard delivery(deliveryMutex_);
    if (listener_)
        listener_->frameAvailable();
}

void Player::updateSubtitle()
{
    const double now = clock_.seconds();
    if (std::isnan(now))
        return;
    std::lock_guard delivery(deliveryMutex_);
    std::unique_lock lock(mutex_);
    const int serial = serial_;
    const auto before = subtitles_.size();
    std::erase_if(subtitles_,
        [&](const QueuedSubtitle& queued) { return queued.serial != serial || queued.subtitle.hideSec <= now; });
    if (subtitles_.size() != before)
        wake_.notify_all();
    std::optional<Subtitle> current;
    for (const auto& queued : subtitles_) {
        if (queued.subtitle.showSec <= now) {
            current = queued.subtitle;
            break;
        }
    }
    // Given in the times of the position, which counts from the stream's start.
    if (current) {
        current->showSec -= startTimeSec_;
        current->hideSec -= startTimeSec_;
    }
    const auto same = [](const std::optional<Subtitle>& a, const std::optional<Subtitle>& b) {
        return a.has_value() == b.has_value() && (!a || (a->text == b->text && a->showSec == b->showSec));
    };
    if (same(current, currentSubtitle_))
        return;
    currentSubtitle_ = std::move(current);
    lock.unlock();
    if (listener_)
        listener_->subtitleChanged();
}

} // namespace player
