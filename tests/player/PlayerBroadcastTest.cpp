// The player on streams as broadcasters and simple servers send them: interlaced pictures,
// timestamps that jump, finished files from servers that ignore Range, stalls and refusals.
#include <player/LiveServer.h>
#include <player/PlainFileServer.h>
#include <player/RecordingListener.h>
#include <player/TestStreams.h>
#include <player/engine/Player.h>
#include <support/LoopbackServer.h>
#include <support/TemporaryDirectory.h>

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

using namespace std::chrono_literals;
using player::PlayerState;

namespace {

constexpr auto kStateTimeout = 30s;
const std::string kMin{player::kMinBufferedDurationKey};

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The player is a local of each test, so it is destroyed before the directory it reads from and
// before the fixture's own hold on the listener.
class PlayerBroadcast : public testing::Test {
protected:
    std::unique_ptr<player::Player> open(const std::string& url, double minBufferedSec = 0.5)
    {
        // Only the minimum is set, so the maximum is left to resolveParameters.
        return std::make_unique<player::Player>(url, player::Parameters{{kMin, minBufferedSec}}, listener_);
    }
    // An MPEG-TS of the test pattern and tone, its timestamps moved by the offset.
    std::string makeTs(const std::string& name, double seconds, double offsetSec = 0)
    {
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. If ffmpeg fails, the test is marked as failed but goes on with whatever
        // the file holds.
        EXPECT_TRUE(playertest::runFfmpeg(directory_.path(),
            playertest::videoInput(seconds) + " " + playertest::audioInput(seconds) + " " + playertest::kVideoCodec
                + " " + playertest::kAudioCodec + " -output_ts_offset " + std::to_string(offsetSec) + " -f mpegts "
                + name));
        return readFile(directory_.path() / name);
    }
    // Waits until the picture shown is from between the two positions.
    bool waitForPictureBetween(player::Player& player, double fromSec, double toSec)
    {
        // Polls every 10 ms and gives false at the deadline, so the caller can add the player's
        // failure message.
        const auto deadline = std::chrono::steady_clock::now() + kStateTimeout;
        while (std::chrono::steady_clock::now() < deadline) {
            const auto image = player.currentImage();
            if (image && image->ptsSec >= fromSec && image->ptsSec <= toSec)
                return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    testsupport::TemporaryDirectory directory_;
    std::shared_ptr<playertest::RecordingListener> listener_ = std::make_shared<playertest::RecordingListener>();
};

TEST_F(PlayerBroadcast, DeinterlacedPicturesKeepTheirTimesAndTheSound)
{
    constexpr double kSeconds = 4;
    // tinterlace weaves two pictures into one interlaced picture, which halves the rate, and
    // setfield marks the top field as first. At a picture every 0.04 s, 4 s hold 100 pictures, so
    // the bounds of 80 below leave room for some to be lost.
    ASSERT_TRUE(playertest::runFfmpeg(directory_.path(),
        playertest::videoInput(kSeconds, "160x120", 50) + " " + playertest::audioInput(kSeconds)
            + " -vf tinterlace=interleave_top,setfield=tff -c:v mpeg2video -flags +ilme+ildct -top 1 -q:v 4 "
            + playertest::kAudioCodec + " i.ts"));
    auto player = open((directory_.path() / "i.ts").string(), 0.3);
    ASSERT_TRUE(listener_->waitForState(PlayerState::Playing, kStateTimeout)) << player->failureMessage();
    // Timed from Playing, so that opening and buffering do not count towards the playing time.
    const auto playing = std::chrono::steady_clock::now();
    ASSERT_TRUE(listener_->waitForState(PlayerState::Ended, kStateTimeout)) << player->failureMessage();
    const auto playedFor = std::chrono::steady_clock::now() - playing;

    const auto statistics = player->statistics();
    EXPECT_GT(statistics.deinterlacedFrames, 80);
    EXPECT_GT(statistics.framesShown, 80) << "a picture every 0.04 s";
    const auto image = player->currentImage();
    ASSERT_TRUE(image);
    EXPECT_NEAR(image->ptsSec, kSeconds, 0.2) << "the last picture comes with the end of the sound";
    EXPECT_NEAR(player->positionSec(), kSeconds, 0.3);
    // Loose: half speed would take twice as long.
    EXPECT_LT(playedFor, std::chrono::duration<double>(kSeconds * 1.5));
}

// The offsets given to the timestamps of two pieces that are joined into one stream; the
// difference between them makes the jump.
struct Jump {
    const char* name;
    double firstOffsetSec;
    double secondOffsetSec;
};

void PrintTo(const Jump& jump, std::ostream* out)
{
    *out << jump.name;
}

// Takes WithParamInterface and not TestWithParam, which would bring in testing::Test a second time
// beside the fixture's.
class TimestampJump : public PlayerBroadcast, public testing::WithParamInterface<Jump> { };

TEST_P(TimestampJump, PlaysOnFromWhereItWas)
{
    constexpr double kPieceSec = 3;
    const std::string first = makeTs("first.ts", kPieceSec, GetParam().firstOffsetSec);
    const std::string second = makeTs("second.ts", kPieceSec, GetParam().secondOffsetSec);
    const std::string stream = first + second;
    // The first request gets both pieces in one go, then the connection drops. A second request
    // gets an empty piece that waits for release(), which this test does not call, so a reconnect
    // neither replays the stream nor sees it end.
    playertest::LiveServer server(stream, {{{0, stream.size(), false}, {0, 0, true}}});
    auto player = open(server.url());
    // Positions must run on across the join. A picture between 4.0 and 5.5 s lies 1 to 2.5 s into
    // the second piece, whatever its own timestamps say; with "Forward" those would be above 5000.
    ASSERT_TRUE(waitForPictureBetween(*player, kPieceSec + 1.0, kPieceSec + 2.5)) << player->failureMessage();
    EXPECT_GT(player->positionSec(), kPieceSec + 0.5);
    EXPECT_LT(player->positionSec(), kPieceSec * 2 + 0.5);
    EXPECT_NE(player->state(), PlayerState::Failed);
    EXPECT_LT(listener_->states().size(), 8u) << "the state follows the media, it does not flip";
}

// "Restarted" has no offset at all: the second piece starts again at its own beginning, so time
// falls back by about the 3 s of the first.
INSTANTIATE_TEST_SUITE_P(Streams, TimestampJump,
    testing::Values(Jump{"Forward", 0, 5000}, Jump{"Backward", 5000, 0}, Jump{"Restarted", 0, 0}),
    [](const testing::TestParamInfo<Jump>& info) { return std::string(info.param.name); });

TEST_F(PlayerBroadcast, AHighRateStreamKeepsItsSound)
{
    // At 2160p and 20 Mb/s the first sound comes megabytes into the stream.
    ASSERT_TRUE(playertest::runFfmpeg(directory_.path(),
        playertest::videoInput(1.5, "3840x2160") + " " + playertest::audioInput(1.5)
            + " -c:v libx264 -preset ultrafast -b:v 20M -g 25 -pix_fmt yuv420p " + playertest::kAudioCodec
            + " -f mpegts uhd.ts"));
    auto player = open((directory_.path() / "uhd.ts").string(), 0.3);
    player->setDisplaySize(64, 36);
    ASSERT_TRUE(listener_->waitForState(PlayerState::Ended, kStateTimeout)) << player->failureMessage();
    ASSERT_TRUE(player->info());
    // One sound track must be found even though its first data comes late in the file.
    EXPECT_EQ(player->info()->audio.size(), 1u);
    // The peak has to pass the 0.3 s asked for as the minimum, which a track that was listed but
    // not read would not do.
    EXPECT_GT(player->statistics().peakAudioBufferedSec, 0.3) << "the sound was played";
}

TEST_F(PlayerBroadcast, AFinishedFileFromAServerWithoutRangesEndsAndKnowsItsDuration)
{
    // The returned bytes are not needed here; the call is made for the file it leaves in the
    // directory.
    makeTs("av.ts", 3);
    // Copies the same media into segments without encoding it again. A list size of 0 keeps every
    // segment in the playlist, and the vod type makes it a finished one.
    ASSERT_TRUE(playertest::runFfmpeg(
        directory_.path(), "-i av.ts -c copy -f hls -hls_time 1 -hls_list_size 0 -hls_playlist_type vod index.m3u8"));
    playertest::PlainFileServer server(directory_.path());
    for (const std::string name : {"av.ts", "index.m3u8"}) {
        // Each run has its own listener, since the fixture's would still hold the Ended state of
        // the run before.
        auto listener = std::make_shared<playertest::RecordingListener>();
        player::Player player(server.url(name), {{kMin, 0.5}}, listener);
        ASSERT_TRUE(listener->waitForState(PlayerState::Ended, kStateTimeout)) << name << player.failureMessage();
        EXPECT_GT(player.statistics().framesShown, 50) << name;
        if (name == "index.m3u8") {
            // The playlist's end tag says it is finished; a bare TS without ranges cannot tell.
            ASSERT_TRUE(player.durationSec());
            EXPECT_NEAR(*player.durationSec(), 3.0, 0.3);
        }
    }
    // The count covers both runs: the bare TS, then the playlist and its segments.
    EXPECT_LT(server.requestCount(), 10) << "nothing is read again at its end";
}

TEST_F(PlayerBroadcast, AStreamThatStopsSendingFailsAfterFifteenSeconds)
{
    const std::string stream = makeTs("live.ts", 4);
    // Rounded down to whole transport packets of 188 bytes, so the stall falls between packets.
    // For 1000000 bytes, half is 500000 and the cut comes at 499892.
    const std::size_t half = stream.size() / 2 / 188 * 188;
    // The second half waits for a release() that is not called, so the connection stays open and
    // silent. A reconnect would be beyond the plan and get no answer either.
    playertest::LiveServer server(stream, {{{0, half, false}, {half, stream.size(), true}}});
    auto player = open(server.url());
    ASSERT_TRUE(listener_->waitForState(PlayerState::Playing, kStateTimeout)) << player->failureMessage();
    const auto playing = std::chrono::steady_clock::now();
    // Longer than two deadlines of 15 s, so a player that waits twice still reaches Failed and is
    // caught by the upper bound below.
    ASSERT_TRUE(listener_->waitForState(PlayerState::Failed, 45s));
    EXPECT_EQ(listener_->failureMessage(), "Unable to open file");
    const auto stalledFor = std::chrono::steady_clock::now() - playing;
    // Below 15 s because the last bytes may have arrived some time before Playing was reported.
    EXPECT_GT(stalledFor, 13s);
    EXPECT_LT(stalledFor, 20s) << "one deadline, not two";
}

TEST_F(PlayerBroadcast, ARefusedConnectionOrAnUnknownHostFailsAtOnce)
{
    // The two ways to fail before any data: a port where nothing listens, and a name under
    // .invalid, a domain reserved so that it does not resolve.
    for (const std::string& url : {"http://127.0.0.1:" + std::to_string(testsupport::closedPort()) + "/live.ts",
             std::string("http://no-such-host.invalid/live.ts")}) {
        auto listener = std::make_shared<playertest::RecordingListener>();
        const auto opened = std::chrono::steady_clock::now();
        player::Player player(url, {}, listener);
        ASSERT_TRUE(listener->waitForState(PlayerState::Failed, kStateTimeout)) << url;
        EXPECT_EQ(listener->failureMessage(), "Unable to open file") << url;
        // A bound on retries, not a timing: retrying a refusal takes seconds.
        EXPECT_LT(std::chrono::steady_clock::now() - opened, 2s) << url;
    }
}

// Keeps the time of the first picture the player reports.
class FirstPictureListener : public playertest::RecordingListener {
public:
    void frameAvailable() override
    {
        // While player_ is null the exchange is not reached and seen_ stays false. After that,
        // exchange gives the old value, so only the first picture passes and later ones leave
        // firstSec_ alone.
        if (const player::Player* player = player_.load(); player && !std::exchange(seen_, true))
            firstSec_ = player->currentImage()->ptsSec;
        // The base class still has to record the picture.
        RecordingListener::frameAvailable();
    }
    std::atomic<const player::Player*> player_{nullptr};
    // The starting value of -1 lies outside the range the test accepts, so a run in which no
    // picture was noted fails.
    std::atomic<double> firstSec_{-1};

private:
    bool seen_ = false;
};

TEST_F(PlayerBroadcast, TheFirstPictureIsAlwaysShown)
{
    // The sound starts later than the pictures, so the clock starts past the first of them.
    ASSERT_TRUE(playertest::runFfmpeg(directory_.path(),
        playertest::videoInput(2) + " -itsoffset 0.3 " + playertest::audioInput(2) + " " + playertest::kVideoCodec + " "
            + playertest::kAudioCodec + " late.mkv"));
    auto listener = std::make_shared<FirstPictureListener>();
    player::Player player((directory_.path() / "late.mkv").string(), {{kMin, 0.5}}, listener);
    // Set only now because the player's constructor already needs the listener.
    listener->player_ = &player;
    ASSERT_TRUE(listener->waitForState(PlayerState::Ended, kStateTimeout)) << player.failureMessage();
    // Cleared while the player still exists, so a late call does not reach into one being
    // destroyed.
    listener->player_ = nullptr;
    // The first picture is at 0.0 and the sound at 0.3, so a player that dropped pictures behind
    // the clock would report a later time.
    EXPECT_NEAR(listener->firstSec_, 0.0, 0.01);
}

} // namespace
