/*
 * Plays generated MPEG-TS streams from a local server that can hold back part of a response, and
 * checks what the player does when media runs out, the connection ends, or one track stops early.
 * Each test describes the responses as byte ranges of the stream; a range marked true waits for
 * release(). The player reports to a listener from its own side, while the test polls states and
 * pictures against a deadline, so a hang becomes a failure.
 */
#include <player/LiveServer.h>
#include <player/RecordingListener.h>
#include <player/TestStreams.h>
#include <player/engine/Player.h>
#include <support/TemporaryDirectory.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

using namespace std::chrono_literals;
using player::PlayerState;

namespace {

constexpr auto kStateTimeout = 20s;
constexpr double kStreamSec = 6;

// Makes live.ts in the directory, its test pattern and its tone each lasting their seconds,
// and gives its bytes; none when ffmpeg fails.
std::string makeLiveTs(const std::filesystem::path& directory, double videoSec, double audioSec)
{
    if (!playertest::runFfmpeg(directory,
            playertest::videoInput(videoSec) + " " + playertest::audioInput(audioSec) + " " + playertest::kVideoCodec
                + " " + playertest::kAudioCodec + " -f mpegts live.ts"))
        return {};
    std::ifstream in(directory / "live.ts", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Serves the tests that need picture and tone of equal length, 6 s each. The tests at the end make
// their own streams because one track has to stop early.
class PlayerLive : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so the tests can rely on a stream
        // with bytes in it.
        stream_ = makeLiveTs(directory_.path(), kStreamSec, kStreamSec);
        ASSERT_FALSE(stream_.empty());
    }
    std::unique_ptr<player::Player> open(const std::string& url)
    {
        // Half a second of buffered media is enough to start, well below the roughly 3 s that the
        // first half of the stream holds.
        return std::make_unique<player::Player>(
            url, player::Parameters{{std::string(player::kMinBufferedDurationKey), 0.5}}, listener_);
    }
    // Waits until the picture shown is from at least this far into the stream.
    bool waitForPictureFrom(player::Player& player, double positionSec)
    {
        const auto deadline = std::chrono::steady_clock::now() + kStateTimeout;
        while (std::chrono::steady_clock::now() < deadline) {
            // The listener counts frames but keeps no times, so the picture's own time has to be
            // polled.
            const auto image = player.currentImage();
            if (image && image->ptsSec >= positionSec)
                return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }
    // Cuts near the middle but on a whole 188-byte transport stream packet: 1,000,000 bytes give
    // 500,000, then 2659 packets, so 499,892.
    std::size_t half() const { return stream_.size() / 2 / 188 * 188; }

    testsupport::TemporaryDirectory directory_;
    std::string stream_;
    std::shared_ptr<playertest::RecordingListener> listener_ = std::make_shared<playertest::RecordingListener>();
};

TEST_F(PlayerLive, BuffersAgainWhenMediaRunsOutAndHasNoDurationToSeekIn)
{
    // One response: the first half goes out at once, the second only after release(), so the
    // player runs dry on an open connection.
    playertest::LiveServer server(stream_, {{{0, half(), false}, {half(), stream_.size(), true}}});
    auto player = open(server.url());
    ASSERT_TRUE(listener_->waitForState(PlayerState::Playing, kStateTimeout)) << player->failureMessage();
    EXPECT_FALSE(player->durationSec());
    // With no duration both seeks must do nothing. The position check below shows that playback
    // simply went on.
    player->seek(0.2);
    player->seekBy(player::kSeekStepSec);

    const auto deadline = std::chrono::steady_clock::now() + kStateTimeout;
    // waitForState() would return at once here, since the Buffering from the start is already in
    // the listener's history. The current state is what counts.
    while (player->state() != PlayerState::Buffering && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    ASSERT_EQ(player->state(), PlayerState::Buffering) << "the held half runs out";
    EXPECT_GT(player->positionSec(), 1.5) << "played the first half without seeking";
    const int framesBefore = listener_->frames();
    // At 25 frames a second, 300 ms would bring about seven more pictures if playback were still
    // running.
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(listener_->frames(), framesBefore) << "no pictures while buffering";

    server.release();
    // 0.6 of 6 s is 3.6 s, past the middle, so this picture can only come from the half that was
    // held.
    ASSERT_TRUE(waitForPictureFrom(*player, kStreamSec * 0.6)) << player->failureMessage();
    const auto states = listener_->states();
    ASSERT_GE(states.size(), 4u);
    // Compares just the first four states, as more may follow by now. The size check above keeps
    // begin() + 4 in range.
    EXPECT_EQ(std::vector(states.begin(), states.begin() + 4),
        (std::vector{PlayerState::Buffering, PlayerState::Playing, PlayerState::Buffering, PlayerState::Playing}));
}

TEST_F(PlayerLive, TakesUpADroppedConnection)
{
    // The first response ends after half the stream and the second request gets the rest. The
    // empty held range keeps that second response open, so its end does not prompt another request
    // while the count is checked.
    playertest::LiveServer server(stream_, {{{0, half(), false}}, {{half(), stream_.size(), false}, {0, 0, true}}});
    auto player = open(server.url());
    ASSERT_TRUE(waitForPictureFrom(*player, kStreamSec * 0.6)) << player->failureMessage();
    EXPECT_EQ(server.requestCount(), 2);
    EXPECT_NE(player->state(), PlayerState::Failed);
}

TEST(PlayerLiveTrack, ThatStopsComingDoesNotHoldPlaybackBack)
{
    testsupport::TemporaryDirectory directory;
    const std::string stream = makeLiveTs(directory.path(), 0.2, kStreamSec);
    ASSERT_FALSE(stream.empty());
    // Multiplies before dividing, as 7 / 10 alone is 0 in integers, then rounds down to whole
    // packets: 100,000 bytes give 70,000, then 69,936.
    const std::size_t cut = stream.size() * 7 / 10 / 188 * 188;
    playertest::LiveServer server(stream, {{{0, cut, false}, {cut, stream.size(), true}}});
    auto listener = std::make_shared<playertest::RecordingListener>();
    // The picture track can never fill the 1 s minimum with its 0.2 s, so Playing is reached only
    // if buffering stops waiting for that track.
    player::Player player(server.url(),
        {{std::string(player::kMinBufferedDurationKey), 1.0}, {std::string(player::kMaxBufferedDurationKey), 1.5}},
        listener);
    EXPECT_TRUE(listener->waitForState(PlayerState::Playing, kStateTimeout))
        << "the picture stopped after 0.2 s, the sound goes on";
}

TEST(PlayerLiveSound, ThatStopsComingLetsThePicturesPlayOn)
{
    testsupport::TemporaryDirectory directory;
    const std::string stream = makeLiveTs(directory.path(), kStreamSec, 0.5);
    ASSERT_FALSE(stream.empty());
    // All of it, then the connection stays open with nothing more: a live stream whose sound
    // has stopped and whose pictures are all here.
    playertest::LiveServer server(stream, {{{0, stream.size(), false}, {0, 0, true}}});
    auto listener = std::make_shared<playertest::RecordingListener>();
    player::Player player(server.url(), {{std::string(player::kMinBufferedDurationKey), 0.5}}, listener);
    const auto deadline = std::chrono::steady_clock::now() + kStateTimeout;
    std::shared_ptr<const player::VideoImage> image;
    // Goes on until a picture from after 3 s is shown, long after the tone ended at 0.5 s. The
    // last picture seen is kept for the checks below.
    while (std::chrono::steady_clock::now() < deadline && !(image && image->ptsSec > kStreamSec / 2)) {
        std::this_thread::sleep_for(10ms);
        image = player.currentImage();
    }
    ASSERT_TRUE(image) << player.failureMessage();
    EXPECT_GT(image->ptsSec, kStreamSec / 2) << "the pictures went on after the sound stopped";
    // A normal start takes two states, Buffering and Playing. The bound leaves room for a few
    // more, but not for repeated switching.
    EXPECT_LT(listener->states().size(), 8u) << "without flipping between buffering and playing";
}

} // namespace
