// Plays one stream URL with the channel list's launch parameters, converting every picture to
// 1280x720 and the sound into the sound server, and prints how long the first picture took
// and what was shown. With --first-frame it stops at the first picture.
#include <player/engine/Player.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

// Bridges the player's callbacks to the blocked main thread: the callbacks write the fields under
// mutex_ and notify changed_, and the wait methods sleep until their condition holds. The
// callbacks have to arrive on another thread, since main only waits.
class Waiter : public player::PlayerListener {
public:
    void stateChanged(player::PlayerState state, std::string_view) override
    {
        std::lock_guard lock(mutex_);
        // Only the first Buffering sets the time; a later return to it does not move it.
        if (state == player::PlayerState::Buffering && !opened_)
            opened_ = std::chrono::steady_clock::now();
        // A failure counts as finished too, which frees waitForFirstFrame when no picture ever
        // comes.
        finished_ = state == player::PlayerState::Ended || state == player::PlayerState::Failed;
        changed_.notify_all();
    }
    void frameAvailable() override
    {
        std::lock_guard lock(mutex_);
        if (!firstFrame_)
            firstFrame_ = std::chrono::steady_clock::now();
        changed_.notify_all();
    }
    void subtitleChanged() override { }

    std::chrono::steady_clock::time_point waitForFirstFrame()
    {
        std::unique_lock lock(mutex_);
        // The condition is tested before sleeping, so a picture that came before this call is not
        // missed.
        changed_.wait(lock, [&] { return firstFrame_.has_value() || finished_; });
        // Without a picture this is the moment the wait ended, so first-frame-sec then gives the
        // time to the end or failure.
        return firstFrame_.value_or(std::chrono::steady_clock::now());
    }
    std::optional<std::chrono::steady_clock::time_point> opened()
    {
        std::lock_guard lock(mutex_);
        return opened_;
    }
    void waitForEnd()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return finished_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<std::chrono::steady_clock::time_point> firstFrame_;
    std::optional<std::chrono::steady_clock::time_point> opened_;
    bool finished_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_player_engine URL [--first-frame]\n");
        return 2;
    }
    const bool firstFrameOnly = argc > 2 && std::strcmp(argv[2], "--first-frame") == 0;
    auto waiter = std::make_shared<Waiter>();
    // Taken before the player is built, so its construction counts in both printed times.
    const auto opened = std::chrono::steady_clock::now();
    player::Player player(argv[1], {{std::string(player::kMinBufferedDurationKey), 5.0}}, waiter);
    player.setDisplaySize(1280, 720);
    const auto firstFrame = waiter->waitForFirstFrame();
    // Buffering at 0.4 s and a first picture at 1.1 s print 0.400 and 1.100; if Buffering was
    // never reported, opened-sec is 0.000.
    std::printf("opened-sec %.3f first-frame-sec %.3f\n",
        std::chrono::duration<double>(waiter->opened().value_or(opened) - opened).count(),
        std::chrono::duration<double>(firstFrame - opened).count());
    if (!firstFrameOnly)
        waiter->waitForEnd();
    // With --first-frame these are the counts so far, not those of the whole stream.
    const auto statistics = player.statistics();
    std::printf("state %d failure '%s' frames-shown %lld late-dropped %lld audio-output %d demux-errors %lld "
                "decode-errors %lld peak-video-held-sec %.2f peak-frames-queued %lld\n",
        static_cast<int>(player.state()), player.failureMessage().c_str(), statistics.framesShown,
        statistics.lateFramesDropped, statistics.audioOutput ? 1 : 0, statistics.demuxErrorsSkipped,
        statistics.decodeErrorsSkipped, statistics.peakVideoBufferedSec, statistics.peakVideoFramesQueued);
    return player.state() == player::PlayerState::Failed ? 1 : 0;
}
