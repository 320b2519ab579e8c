/*
 * Drives the player through its public controls on short clips made with ffmpeg, and checks
 * buffering limits, pausing, seeking, low memory, deinterlacing and subtitles. Each test makes a
 * clip in a temporary directory, opens it with chosen parameters and waits for a state or picture
 * before it acts. What the player did is read back from its statistics and from the listener,
 * which records states, pictures and subtitle changes.
 */
#include <player/RecordingListener.h>
#include <player/TestStreams.h>
#include <player/engine/Player.h>
#include <support/TemporaryDirectory.h>

#include <gtest/gtest.h>

#include <set>
#include <thread>

using namespace std::chrono_literals;
using player::PlayerState;

namespace {

constexpr auto kStateTimeout = 20s;
const std::string kMin{player::kMinBufferedDurationKey};
const std::string kMax{player::kMaxBufferedDurationKey};
const std::string kNoDeinterlacing{player::kDisableDeinterlacingKey};

// The listener is shared by the whole test, so the states and counts it holds add up from the
// opening on. A check on something later has to skip or subtract what came before.
class PlayerControl : public testing::Test {
protected:
    std::string makeAudioVideo(double seconds)
    {
        EXPECT_TRUE(playertest::runFfmpeg(directory_.path(),
            playertest::videoInput(seconds) + " " + playertest::audioInput(seconds) + " " + playertest::kVideoCodec
                + " " + playertest::kAudioCodec + " av.mp4"));
        return (directory_.path() / "av.mp4").string();
    }
    std::unique_ptr<player::Player> open(const std::string& path, const player::Parameters& parameters)
    {
        return std::make_unique<player::Player>(path, parameters, listener_);
    }

    testsupport::TemporaryDirectory directory_;
    std::shared_ptr<playertest::RecordingListener> listener_ = std::make_shared<playertest::RecordingListener>();
};

// What is held ahead is counted in packets; a decoded chunk of sound may come out a little
// longer than the packet it was counted as.
constexpr double kOnePacketSec = 0.03;

TEST_F(PlayerControl, StartsOnlyWithMoreThanTheMinimumAndHoldsNoMoreThanTheMaximum)
{
    auto player = open(makeAudioVideo(4), {{kMin, 1.0}, {kMax, 1.5}});
    ASSERT_TRUE(listener_->waitForState(PlayerState::Ended, kStateTimeout)) << player->failureMessage();
    const auto states = listener_->states();
    // Fatal, because the next lines index the first two states.
    ASSERT_GE(states.size(), 2u);
    EXPECT_EQ(states[0], PlayerState::Buffering);
    EXPECT_EQ(states[1], PlayerState::Playing);
    const auto statistics = player->statistics();
    EXPECT_GT(statistics.bufferedAtLastStartSec, 1.0);
    // The peak may pass the maximum by one packet at most, here 1.53 s.
    EXPECT_LE(statistics.peakVideoBufferedSec, 1.5 + kOnePacketSec);
    EXPECT_LE(statistics.peakAudioBufferedSec, 1.5 + kOnePacketSec);
}

TEST_F(PlayerControl, TheLaunchMinimumOfFiveSecondsHoldsTenAheadAsPackets)
{
    // No maximum is given, so it becomes twice the minimum, 10 s. The clip lasts 14 s so that its
    // end does not stop the filling first.
    auto player = open(makeAudioVideo(14), {{kMin, 5.0}});
    // Paused straight after opening, so that playing does not use up what is being filled.
    player->pause();
    ASSERT_TRUE(listener_->waitForState(PlayerState::Paused, kStateTimeout)) << player->failureMessage();
    EXPECT_GT(player->statistics().bufferedAtLastStartSec, 5.0);
    // Paused, the reader fills up to the maximum and stops there.
    const auto deadline = std::chrono::steady_clock::now() + kStateTimeout;
    while (player->statistics().peakVideoBufferedSec < 9.8 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    // Time for a reader that did not stop at the maximum to go past it and be caught by the bounds
    // below.
    std::this_thread::sleep_for(200ms);
    const auto statistics = player->statistics();
    EXPECT_GT(statistics.peakVideoBufferedSec, 9.8);
    EXPECT_LE(statistics.peakVideoBufferedSec, 10.0 + kOnePacketSec);
    EXPECT_LE(statistics.peakAudioBufferedSec, 10.0 + kOnePacketSec);
    EXPECT_LE(statistics.peakVideoFramesQueued, 8) << "the pictures ahead are held compressed, a few decoded";
    EXPECT_TRUE(player->currentImage()) << "the first picture is shown while paused";
}

TEST_F(PlayerControl, PausesAndPlaysOn)
{
    auto player = open(makeAudioVideo(6), {{kMin, 0.3}});
    ASSERT_TRUE(listener_->waitForState(PlayerState::Playing, kStateTimeout));
    // The clock follows the sound heard, which a sound server can take a while to start.
    const auto deadline = std::chrono::steady_clock::now() + kStateTimeout;
    // Waits for the position to move, not just for the Playing state, so that the pause lands on a
    // running clock.
    while (player->positionSec() < 0.5 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    player->pause();
    EXPECT_EQ(player->state(), PlayerState::Paused);
    const double paused = player->positionSec();
    std::this_thread::sleep_for(50ms); // a picture being shown as the pause came may still arrive
    const int frames = listener_->frames();
    std::this_thread::sleep_for(300ms);
    // Exact equality: a paused clock must stand still, not merely run slowly.
    EXPECT_DOUBLE_EQ(player->positionSec(), paused);
    EXPECT_EQ(listener_->frames(), frames);
    player->play();
    EXPECT_EQ(player->state(), PlayerState::Playing);
    std::this_thread::sleep_for(300ms);
    // Asks for only 0.1 s of progress in 0.3 s, which leaves the sound time to start again.
    EXPECT_GT(player->positionSec(), paused + 0.1);
    EXPECT_GT(listener_->frames(), frames);
}

TEST_F(PlayerControl, SeeksToAPositionAndByTenSeconds)
{
    auto player = open(makeAudioVideo(14), {{kMin, 0.3}});
    ASSERT_TRUE(listener_->waitForState(PlayerState::Playing, kStateTimeout));
    // The picture reached is what must hold, whatever the state after it: near the end the
    // player may be Ended a moment after the picture is shown.
    const auto waitForPictureNear = [&](double positionSec) {
        // Looks at the picture itself every 10 ms and accepts it within half a second of the
        // target.
        const auto deadline = std::chrono::steady_clock::now() + kStateTimeout;
        while (std::chrono::steady_clock::now() < deadline) {
            const auto image = player->currentImage();
            if (image && std::abs(image->ptsSec - positionSec) < 0.5)
                return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    };
    player->seek(6.0);
    EXPECT_DOUBLE_EQ(player->positionSec(), 6.0) << "the target at once, before the seek is done";
    ASSERT_TRUE(waitForPictureNear(6.0));
    EXPECT_NEAR(player->positionSec(), 6.0, 0.5);
    const auto states = listener_->states();
    // The first two states are the Buffering and Playing of the opening, so only a Buffering after
    // them can come from the seek.
    EXPECT_NE(std::find(states.begin() + 2, states.end(), PlayerState::Buffering), states.end())
        << "a seek buffers again";

    // A step of ten seconds from about 6 would lead to 16, beyond the 14 s of the clip, so the
    // picture has to come from close to its end.
    player->seekBy(player::kSeekStepSec);
    ASSERT_TRUE(waitForPictureNear(14.0 - 0.1)) << "clamped to the duration";

    player->seek(3.0);
    ASSERT_TRUE(waitForPictureNear(3.0));
    // From 3 the step back would lead to -7, so the player has to stop at 0.
    player->seekBy(-player::kSeekStepSec);
    ASSERT_TRUE(waitForPictureNear(0.0));
    EXPECT_LT(player->positionSec(), 0.6);
}

TEST_F(PlayerControl, LowMemoryFirstDropsTheBufferThenFails)
{
    auto player = open(makeAudioVideo(8), {{kMin, 2.0}});
    ASSERT_TRUE(listener_->waitForState(PlayerState::Playing, kStateTimeout));
    // Both limits must read 0 as soon as the call returns; there is no wait before the checks.
    player->lowMemoryWarning();
    EXPECT_EQ(player->settings().minBufferedDurationSec, 0);
    EXPECT_EQ(player->settings().maxBufferedDurationSec, 0);
    // Counted after the warning, so the ten further pictures can only come from playing on with
    // the limits at zero.
    const int frames = listener_->frames();
    EXPECT_TRUE(listener_->waitForFrames(frames + 10, kStateTimeout)) << "plays on";
    EXPECT_NE(player->state(), PlayerState::Failed);
    // The peak covers the time before the warning too, when a minimum of 2 s allowed a maximum of
    // 4 s.
    EXPECT_LT(player->statistics().peakVideoBufferedSec, 4.1);

    // A second warning finds no buffer limit left to lower. The failure must be visible at once,
    // to the caller and to the listener alike.
    player->lowMemoryWarning();
    EXPECT_EQ(player->state(), PlayerState::Failed);
    EXPECT_EQ(player->failureMessage(), "Out of memory");
    EXPECT_EQ(listener_->failureMessage(), "Out of memory");
}

class Deinterlacing : public PlayerControl, public testing::WithParamInterface<bool> { };

TEST_P(Deinterlacing, FollowsTheSwitch)
{
    const bool disabled = GetParam();
    // Two pictures are woven into each interlaced one, with the top field marked first, so the
    // stream has something to deinterlace.
    ASSERT_TRUE(playertest::runFfmpeg(directory_.path(),
        playertest::videoInput(1.5, "160x120", 50)
            + " -vf tinterlace=interleave_top,setfield=tff -c:v mpeg2video -flags +ilme+ildct -top 1 -q:v 4 i.ts"));
    // The switch is added only when it is on, so the other run covers a missing parameter and not
    // an explicit false.
    player::Parameters parameters{{kMin, 0.3}};
    if (disabled)
        parameters[kNoDeinterlacing] = true;
    auto player = open((directory_.path() / "i.ts").string(), parameters);
    ASSERT_TRUE(listener_->waitForState(PlayerState::Ended, kStateTimeout)) << player->failureMessage();
    EXPECT_GT(player->statistics().framesShown, 10);
    if (disabled)
        EXPECT_EQ(player->statistics().deinterlacedFrames, 0);
    else
        EXPECT_GT(player->statistics().deinterlacedFrames, 20);
}

INSTANTIATE_TEST_SUITE_P(Switch, Deinterlacing, testing::Bool(),
    [](const testing::TestParamInfo<bool>& info) { return info.param ? "Disabled" : "Enabled"; });

class Subtitles : public PlayerControl {
protected:
    // Subtitled pictures whose timestamps start at the offset, as most live streams' do.
    std::string makeSubtitled(double offsetSec = 0)
    {
        // The texts are due from 0.3 to 1.0 s and from 1.3 to 2.0 s of a 2.5 s clip. The gap
        // between them and the time after the second make both hide during play, and the italic
        // markup must not appear in the text shown.
        directory_.write("words.srt",
            "1\n00:00:00,300 --> 00:00:01,000\nFirst\n\n2\n00:00:01,300 --> 00:00:02,000\n<i>Second</i> line\n\n");
        // The offset applies to the whole output, so pictures and subtitles move together.
        EXPECT_TRUE(playertest::runFfmpeg(directory_.path(),
            playertest::videoInput(2.5) + " -i words.srt " + playertest::kVideoCodec + " -c:s srt -output_ts_offset "
                + std::to_string(offsetSec) + " s.mkv"));
        return (directory_.path() / "s.mkv").string();
    }
    // The subtitles shown while the stream plays, sampled until it ends.
    std::set<std::string> shownWhilePlaying(player::Player& player)
    {
        // A set, because sampling every 20 ms meets the same text many times.
        std::set<std::string> shown;
        const auto deadline = std::chrono::steady_clock::now() + kStateTimeout;
        while (player.state() != PlayerState::Ended && std::chrono::steady_clock::now() < deadline) {
            if (const auto subtitle = player.currentSubtitle()) {
                shown.insert(subtitle->text);
                // Read after the subtitle, so the clock may have moved on in between; the 0.1 s on
                // both sides allows for that.
                const double position = player.positionSec();
                EXPECT_GE(position + 0.1, subtitle->showSec) << subtitle->text;
                EXPECT_LE(position - 0.1, subtitle->hideSec) << subtitle->text;
            }
            std::this_thread::sleep_for(20ms);
        }
        return shown;
    }
};

TEST_F(Subtitles, AreShownBetweenTheirTimes)
{
    auto player = open(makeSubtitled(), {{kMin, 0.2}});
    const std::set<std::string> shown = shownWhilePlaying(*player);
    EXPECT_EQ(shown, (std::set<std::string>{"First", "Second line"}));
    EXPECT_GE(listener_->subtitleChanges(), 4) << "two shown, two hidden";
    ASSERT_TRUE(player->info());
    EXPECT_EQ(player->info()->subtitles.size(), 1u);
    // The last text must have been hidden by the end and not left standing.
    EXPECT_FALSE(player->currentSubtitle());
}

TEST_F(Subtitles, AreShownInTimeOnAStreamThatDoesNotStartAtZero)
{
    // If the subtitle times and the position were 40 s apart, no text would come up, or the time
    // checks in shownWhilePlaying would fail.
    auto player = open(makeSubtitled(40), {{kMin, 0.2}});
    EXPECT_EQ(shownWhilePlaying(*player), (std::set<std::string>{"First", "Second line"}));
}

TEST_F(Subtitles, CanBeDisabled)
{
    auto player = open(makeSubtitled(), {{kMin, 0.2}});
    // The first text is due 0.3 s into the clip, so the call comes before there is anything to
    // show.
    player->setSubtitlesEnabled(false);
    EXPECT_TRUE(shownWhilePlaying(*player).empty());
    EXPECT_EQ(listener_->subtitleChanges(), 0);
    EXPECT_FALSE(player->subtitlesEnabled());
}

} // namespace
