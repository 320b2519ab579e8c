/*
 * Plays short generated files through the whole player, from disk and over HTTP, and checks
 * states, pictures, timing, stream information and sound. A test makes its media in a temporary
 * directory, opens it, waits on the recording listener for a state, and only then reads the
 * player's results. Tests that need audio output ask the sound server what it received, and are
 * skipped when there is none.
 */
#include <player/RecordingListener.h>
#include <player/SoundServer.h>
#include <player/TestStreams.h>
#include <player/engine/Player.h>
#include <support/LoopbackServer.h>
#include <support/TemporaryDirectory.h>

#include <gtest/gtest.h>

#include <thread>

#include <unistd.h>

using namespace std::chrono_literals;
using player::PlayerState;

namespace {

// Generous bounds: these catch hangs, they do not time anything.
constexpr auto kOpenTimeout = 20s;
constexpr auto kPlayTimeout = 30s;

// Gives each test its own directory and listener, so recorded states and frame counts start from
// nothing. PlayerOverHttp builds on it as well.
class PlayerPlayback : public testing::Test {
protected:
    std::unique_ptr<player::Player> open(const std::string& url, player::Parameters parameters = {})
    {
        // Fills in a short minimum buffer only when the caller gave none; a value already in the
        // parameters is kept.
        if (!parameters.contains(player::kMinBufferedDurationKey))
            parameters[std::string(player::kMinBufferedDurationKey)] = 0.5;
        return std::make_unique<player::Player>(url, parameters, listener_);
    }
    // The stream of the test pattern and tone, seconds long, in the given container.
    std::string makeAudioVideo(const std::string& name, double seconds = 3)
    {
        // A fatal assertion cannot be used in a function that returns a value, so a failure is
        // recorded and the path is still returned. ffmpeg picks the container from the extension
        // of the name.
        EXPECT_TRUE(playertest::runFfmpeg(directory_.path(),
            playertest::videoInput(seconds) + " " + playertest::audioInput(seconds) + " " + playertest::kVideoCodec
                + " " + playertest::kAudioCodec + " " + name));
        return (directory_.path() / name).string();
    }

    // The player is a local of the test body, so it is destroyed before this member and its media
    // files outlast it.
    testsupport::TemporaryDirectory directory_;
    std::shared_ptr<playertest::RecordingListener> listener_ = std::make_shared<playertest::RecordingListener>();
};

TEST_F(PlayerPlayback, PlaysAFileToItsEndWithSoundAndPicturesAtTheDisplaySize)
{
    if (!playertest::soundServerRunning())
        GTEST_SKIP() << playertest::kNoSoundServer;
    auto player = open(makeAudioVideo("av.mp4"));
    EXPECT_EQ(player->state(), PlayerState::Opening);
    // Keeps the 4:3 shape of the 160x120 source, so the picture can fill the whole 64x48.
    player->setDisplaySize(64, 48);
    ASSERT_TRUE(listener_->waitForState(PlayerState::Ended, kPlayTimeout)) << player->failureMessage();

    const auto states = listener_->states();
    ASSERT_GE(states.size(), 3u);
    // Opening is the state before the first report, so the recorded history begins with Buffering.
    EXPECT_EQ(states[0], PlayerState::Buffering);
    EXPECT_EQ(states[1], PlayerState::Playing);
    EXPECT_EQ(states.back(), PlayerState::Ended);
    EXPECT_TRUE(player->statistics().audioOutput) << "audio should go to the test sound server";
    // 3 s at 25 frames a second: nearly every picture is shown, not dropped as late.
    EXPECT_GT(player->statistics().framesShown, 50);
    const auto image = player->currentImage();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 64);
    EXPECT_EQ(image->height, 48);
    // Four bytes a pixel make at least 256 bytes a row, and rows may be padded. The buffer must
    // cover the padding too: a stride of 256 gives 256 * 48 = 12,288 bytes.
    EXPECT_GE(image->stride, 64 * 4);
    EXPECT_EQ(image->pixels.size(), static_cast<std::size_t>(image->stride) * 48);
    // After the end the position stays at the end of the stream instead of going back to zero.
    EXPECT_NEAR(player->positionSec(), 3.0, 0.3);
    ASSERT_TRUE(player->durationSec());
    EXPECT_NEAR(*player->durationSec(), 3.0, 0.2);
}

TEST_F(PlayerPlayback, TheVolumeIsTheStreamsOwnOnTheSoundServer)
{
    if (!playertest::soundServerRunning())
        GTEST_SKIP() << playertest::kNoSoundServer;
    // The process id keeps streams of other test runs on the same server from matching this name.
    const std::string application = "volume-test-" + std::to_string(getpid());
    player::Parameters parameters;
    parameters[std::string(player::kMinBufferedDurationKey)] = 0.5;
    // Built directly, since open() does not pass on the names for the sound server. The 20 s file
    // leaves time to try several volumes while it still plays.
    player::Player player(makeAudioVideo("long.mp4", 20), parameters, listener_, {application, "Playback"});
    ASSERT_TRUE(listener_->waitForState(PlayerState::Playing, kOpenTimeout)) << player.failureMessage();

    const auto expectOnServer = [&](int percent) {
        player.setVolume(percent / 100.0);
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        // The change reaches the server some time after setVolume() returns, so this asks again
        // until it shows. Comparing with a list of one also fails when the application has no
        // stream or more than one.
        while (playertest::serverVolumesOf(application) != std::vector<int>{percent}
            && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(20ms);
        EXPECT_EQ(playertest::serverVolumesOf(application), std::vector<int>{percent});
    };
    // Each volume differs from the one before, the 25 after the pause included, so a stale reading
    // cannot pass for the new one.
    for (const int percent : {40, 100, 0})
        expectOnServer(percent);
    // The mixer follows the slider while playback is paused too.
    player.pause();
    ASSERT_TRUE(listener_->waitForState(PlayerState::Paused, kOpenTimeout));
    expectOnServer(25);
}

TEST_F(PlayerPlayback, TheSoundCarriesTheNamesTheCallerGives)
{
    if (!playertest::soundServerRunning())
        GTEST_SKIP() << playertest::kNoSoundServer;
    const std::string application = "names-test-" + std::to_string(getpid());
    player::Player player(makeAudioVideo("long.mp4", 20), {{std::string(player::kMinBufferedDurationKey), 0.5}},
        listener_, {application, "Channel sound"});
    ASSERT_TRUE(listener_->waitForState(PlayerState::Playing, kOpenTimeout)) << player.failureMessage();
    const auto streams = playertest::serverStreamsOf(application);
    ASSERT_EQ(streams.size(), 1u) << "one stream, under the application's name";
    EXPECT_NE(streams[0].find("media.name = \"Channel sound\""), std::string::npos) << streams[0];
}

TEST_F(PlayerPlayback, DescribesTheStreamForTheInfoPanelAndTheScreen)
{
    const std::string path = makeAudioVideo("av.mkv");
    // Copies the coded streams unchanged and alters only what the container says: shape, title and
    // language. The coded size therefore stays 160x120.
    ASSERT_TRUE(playertest::runFfmpeg(directory_.path(),
        "-i av.mkv -c copy -aspect 16:9 -metadata title=Testing -metadata:s:a:0 language=eng titled.mkv"));
    auto player = open((directory_.path() / "titled.mkv").string());
    // The stream information must be there by the first Buffering report, before anything plays.
    ASSERT_TRUE(listener_->waitForState(PlayerState::Buffering, kOpenTimeout));
    const auto info = player->info();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->format, "Matroska / WebM");
    EXPECT_GT(info->bitRateBitsPerSec, 0);
    ASSERT_EQ(info->video.size(), 1u);
    EXPECT_NE(info->video[0].description.find("h264"), std::string::npos) << info->video[0].description;
    EXPECT_NE(info->video[0].description.find("160x120"), std::string::npos) << info->video[0].description;
    EXPECT_EQ(info->video[0].width, 160);
    EXPECT_EQ(info->video[0].height, 120);
    // 160x120 with square pixels would give 1.333; the container's 16:9 gives 1.778, and that one
    // has to win.
    EXPECT_NEAR(info->video[0].displayAspectRatio, 16.0 / 9.0, 1e-3) << "wide pixels, not the coded 4:3";
    ASSERT_EQ(info->audio.size(), 1u);
    EXPECT_NE(info->audio[0].description.find("aac"), std::string::npos) << info->audio[0].description;
    EXPECT_EQ(info->audio[0].language, "eng");
    EXPECT_TRUE(info->subtitles.empty());
    // The container may carry other entries too, so the title is searched for by key and not
    // expected at a fixed place.
    const auto title = std::find_if(
        info->metadata.begin(), info->metadata.end(), [](const auto& entry) { return entry.first == "title"; });
    ASSERT_NE(title, info->metadata.end());
    EXPECT_EQ(title->second, "Testing");
}

struct OverHttp {
    const char* name;
    const char* file; // what the player opens
    const char* make; // ffmpeg arguments that make it from av.ts
};

// GoogleTest finds this by argument lookup and prints the name for a parameter instead of its raw
// bytes.
void PrintTo(const OverHttp& value, std::ostream* out)
{
    *out << value.name;
}

// Joins the playback fixture with a parameter, so each OverHttp value runs the same test body.
class PlayerOverHttp : public PlayerPlayback, public testing::WithParamInterface<OverHttp> { };

TEST_P(PlayerOverHttp, PlaysFromALoopbackServer)
{
    // Made for every case: it is either played itself or is the input from which the case's own
    // command makes its files.
    makeAudioVideo("av.ts");
    // An empty command means there is nothing more to make.
    if (*GetParam().make) {
        ASSERT_TRUE(playertest::runFfmpeg(directory_.path(), GetParam().make));
    }
    testsupport::LoopbackServer server;
    ASSERT_TRUE(server.mount(directory_.path().string()));
    auto player = open("http://127.0.0.1:" + std::to_string(server.port()) + "/" + GetParam().file);
    ASSERT_TRUE(listener_->waitForState(PlayerState::Ended, kPlayTimeout)) << player->failureMessage();
    // The 3 s hold 75 pictures, so 50 leaves room for some dropped as late.
    EXPECT_GT(player->statistics().framesShown, 50);
    EXPECT_TRUE(player->currentImage());
}

// The HLS case cuts one-second segments without encoding again. That works because the encoder
// settings put a key frame at every 25th picture, once a second at this rate. List size 0 keeps
// every segment in the playlist.
INSTANTIATE_TEST_SUITE_P(Streams, PlayerOverHttp,
    testing::Values(OverHttp{"MpegTs", "av.ts", ""},
        OverHttp{"Hls", "index.m3u8", "-i av.ts -c copy -f hls -hls_time 1 -hls_list_size 0 index.m3u8"}),
    [](const testing::TestParamInfo<OverHttp>& info) { return std::string(info.param.name); });

TEST_F(PlayerPlayback, PlaysAudioAloneOnTheSoundServer)
{
    if (!playertest::soundServerRunning())
        GTEST_SKIP() << playertest::kNoSoundServer;
    ASSERT_TRUE(
        playertest::runFfmpeg(directory_.path(), playertest::audioInput(2) + " " + playertest::kAudioCodec + " a.m4a"));
    auto player = open((directory_.path() / "a.m4a").string());
    ASSERT_TRUE(listener_->waitForState(PlayerState::Ended, kPlayTimeout)) << player->failureMessage();
    EXPECT_TRUE(player->statistics().audioOutput);
    // With no video track there must be neither a picture nor a frame report, yet the position
    // still follows the sound to the end.
    EXPECT_FALSE(player->currentImage());
    EXPECT_EQ(listener_->frames(), 0);
    EXPECT_NEAR(player->positionSec(), 2.0, 0.3);
}

TEST_F(PlayerPlayback, PlaysVideoAloneOnTheMonotonicClock)
{
    ASSERT_TRUE(
        playertest::runFfmpeg(directory_.path(), playertest::videoInput(2) + " " + playertest::kVideoCodec + " v.mp4"));
    auto player = open((directory_.path() / "v.mp4").string());
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(listener_->waitForState(PlayerState::Playing, kOpenTimeout)) << player->failureMessage();
    // Taken once Playing has been reported, so opening and buffering do not count towards the
    // playing time checked below.
    const auto playing = std::chrono::steady_clock::now();
    ASSERT_TRUE(listener_->waitForState(PlayerState::Ended, kPlayTimeout));
    EXPECT_FALSE(player->statistics().audioOutput);
    // 2 s at 25 frames a second are 50 pictures; up to nine may be missing.
    EXPECT_GT(player->statistics().framesShown, 40);
    // Played in real time, not as fast as it decodes.
    EXPECT_GT(std::chrono::steady_clock::now() - playing, 1500ms);
    EXPECT_LT(playing - started, kOpenTimeout);
}

} // namespace
