// The player's presenter thread: buffering, pictures in time with the clock, subtitles.
#include <player/engine/PlayerImpl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace player {
namespace {

// The presenter sleeps until the next picture or subtitle is due, or until it is woken (media
// arrives, the state changes, a seek); at most this long, as a backstop.
constexpr double kPresenterBackstopSec = 0.05;
constexpr double kPresenterMinSleepSec = 0.0005;

// Drops what was queued before a seek; true when anything was dropped.
template <typename Queue> bool dropStale(Queue& queue, int serial)
{
    bool dropped = false;
    while (const auto front = queue.front()) {
        if (front->second == serial)
            return dropped;
        dropped = queue.tryPop().has_value() || dropped;
    }
    return dropped;
}

} // namespace

void Player::Impl::runPresenter(std::stop_token stop)
{
    int shownSerial = -1;
    while (!stop.stop_requested()) {
        int seen = 0;
        {
            std::lock_guard lock(mutex_);
            seen = presenterWakeups_;
        }
        updateBuffering();
        const PlayerState state = this->state();
        if (state == PlayerState::Playing || (state == PlayerState::Paused && shownSerial != serial_)) {
            // The first picture after a start or a seek is always shown, even when the clock
            // has started past it.
            if (showDueFrame(state != PlayerState::Playing || shownSerial != serial_))
                shownSerial = serial_;
        }
        const double subtitleDueSec = updateSubtitle();

        double sleepSec = kPresenterBackstopSec;
        const auto front = videoFrames_.front();
        const double now = clock_.seconds();
        if (state == PlayerState::Playing && !std::isnan(now)) {
            if (front)
                sleepSec = std::min(sleepSec, front->first - now);
            sleepSec = std::min(sleepSec, subtitleDueSec);
        }
        sleepSec = std::max(sleepSec, kPresenterMinSleepSec);
        std::unique_lock lock(mutex_);
        wake_.wait_for(lock, stop, std::chrono::duration<double>(sleepSec), [&] { return presenterWakeups_ != seen; });
    }
}

double Player::Impl::bufferedAheadSec() const
{
    const int serial = serial_;
    std::optional<double> aheadSec;
    double mostSec = 0;
    for (const Track* track : {&videoTrack_, &audioTrack_}) {
        if (!track->present())
            continue;
        const double held = heldAheadSec(*track);
        mostSec = std::max(mostSec, held);
        if (!track->finished(serial))
            aheadSec = std::min(aheadSec.value_or(held), held);
    }
    return aheadSec.value_or(mostSec);
}

bool Player::Impl::cannotBufferMore() const
{
    // The reader holds a packet back that its track has no room for: a track that gets
    // nothing, or one that comes late in the stream, must not hold playback back for ever.
    return readerBlocked_;
}

bool Player::Impl::drained(int serial) const
{
    return readerEndedSerial_ == serial && (!videoTrack_.present() || videoTrack_.finishedSerial == serial)
        && (!audioTrack_.present() || audioTrack_.finishedSerial == serial);
}

void Player::Impl::updateBuffering()
{
    const int serial = serial_;
    const bool videoDropped = dropStale(videoFrames_, serial);
    const bool audioDropped = dropStale(audioFrames_, serial);
    if (videoDropped || audioDropped)
        wakeReader();

    std::lock_guard delivery(deliveryMutex_);
    std::unique_lock lock(mutex_);
    // Sound that stops coming while the pictures go on (held to the maximum, or the reader
    // can hold no more) has stopped until it comes again: the pictures play on without it.
    const bool audioStarved = audioTrack_.present() && !audioTrack_.finished(serial) && heldAheadSec(audioTrack_) == 0;
    if (!audioStarved)
        audioStoppedSerial_ = -1;
    else if (videoTrack_.present() && (readerBlocked_ || heldAheadSec(videoTrack_) >= settings_.maxBufferedDurationSec))
        audioStoppedSerial_ = serial;
    const bool audioStopped = audioStoppedSerial_ == serial;
    if (audioStopped)
        clock_.liftLimit();
    // The sound leads while it goes on; once it has ended or stopped, the pictures do.
    const bool audioIsMaster = (audioOutput_ || !videoTrack_.present())
        && !((audioTrack_.finished(serial) || audioStopped) && videoTrack_.present());
    const auto masterFront = [&] { return audioIsMaster ? audioFrames_.front() : videoFrames_.front(); };
    const Track& masterTrack = audioIsMaster ? audioTrack_ : videoTrack_;
    const PlayerState before = state_;
    const bool nothingLeft = videoFrames_.empty() && audioFrames_.empty();
    if (state_ == PlayerState::Buffering) {
        const double aheadSec = bufferedAheadSec();
        const bool ended = drained(serial);
        if (ended && nothingLeft) {
            state_ = PlayerState::Ended;
        } else if ((aheadSec > settings_.minBufferedDurationSec || readerEndedSerial_ == serial || cannotBufferMore()
                       || audioStopped)
            && (ended || masterFront())) {
            // Playing starts only with something to play: a master track with nothing would
            // send it straight back to buffering, faster than the media changes.
            bufferedAtStartSec_ = aheadSec;
            auto front = masterFront();
            if (front && audioOutput_ && audioIsMaster)
                clock_.setLimit(front->first);
            if (!front)
                front = videoFrames_.front() ? videoFrames_.front() : audioFrames_.front();
            if (front)
                clock_.set(front->first);
            state_ = userPaused_ ? PlayerState::Paused : PlayerState::Playing;
            if (state_ == PlayerState::Playing)
                clock_.resume();
        }
    } else if (state_ == PlayerState::Playing && !masterFront() && masterTrack.packets.count() == 0) {
        // Run dry: nothing decoded and nothing to decode. A decoder that is merely a little
        // behind is waited for while playing.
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
        wakeAllLocked();
    lock.unlock();
    if (after != before && listener_)
        listener_->stateChanged(after, {});
}

bool Player::Impl::showDueFrame(bool firstOnly)
{
    const int serial = serial_;
    const double now = clock_.seconds();
    std::optional<VideoFrame> due;
    bool took = false;
    while (const auto front = videoFrames_.front()) {
        if (front->second == serial && !firstOnly && !(front->first <= now))
            break;
        auto frame = videoFrames_.tryPop();
        if (!frame)
            break;
        took = true;
        if (frame->serial != serial)
            continue;
        if (due)
            ++lateFramesDropped_;
        due = std::move(frame);
        if (firstOnly)
            break;
    }
    if (took)
        wakeReader();
    if (!due)
        return false;
    showFrame(due->payload.get(), due->ptsSec);
    return true;
}

void Player::Impl::showFrame(const AVFrame* frame, double ptsSec)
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

double Player::Impl::updateSubtitle()
{
    constexpr double kNever = std::numeric_limits<double>::infinity();
    const double now = clock_.seconds();
    if (std::isnan(now))
        return kNever;
    std::lock_guard delivery(deliveryMutex_);
    std::unique_lock lock(mutex_);
    const int serial = serial_;
    const auto before = subtitles_.size();
    std::erase_if(subtitles_,
        [&](const QueuedSubtitle& queued) { return queued.serial != serial || queued.subtitle.hideSec <= now; });
    if (subtitles_.size() != before)
        wakeAllLocked();
    std::optional<Subtitle> current;
    double dueSec = kNever;
    for (const auto& queued : subtitles_) {
        dueSec = std::min(
            dueSec, (queued.subtitle.showSec > now ? queued.subtitle.showSec : queued.subtitle.hideSec) - now);
        if (!current && queued.subtitle.showSec <= now)
            current = queued.subtitle;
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
        return dueSec;
    currentSubtitle_ = std::move(current);
    lock.unlock();
    if (listener_)
        listener_->subtitleChanged();
    return dueSec;
}

} // namespace player
