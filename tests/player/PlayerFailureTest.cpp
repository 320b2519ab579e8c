/*
 * Gives the player sources that are missing, broken, unsupported or silent, and checks the state
 * and message it ends with. Damaged but readable streams must still play to their end, while a
 * source that cannot be opened must fail with the message for that step. Closing during an open
 * and the open deadline are tested against a server that stays silent.
 */
#include <player/RecordingListener.h>
#include <player/TestStreams.h>
#include <player/engine/Player.h>
#include <support/LoopbackServer.h>
#include <support/TemporaryDirectory.h>

#include <gtest/gtest.h>

#include <fstream>
#include <random>

using namespace std::chrono_literals;
using player::PlayerState;

namespace {

constexpr auto kFailTimeout = 20s;

class PlayerFailure : public testing::Test {
protected:
    // ffmpeg picks the container from the extension of the name, so the same call makes an MP4 or
    // a transport stream.
    std::string makeAudioVideo(const std::string& name)
    {
        EXPECT_TRUE(playertest::runFfmpeg(directory_.path(),
            playertest::videoInput(2) + " " + playertest::audioInput(2) + " " + playertest::kVideoCodec + " "
                + playertest::kAudioCodec + " " + name));
        return (directory_.path() / name).string();
    }
    std::string firstBytesOf(const std::string& path, std::size_t count)
    {
        std::ifstream in(path, std::ios::binary);
        // The count is cut to the file size before the string is made, so passing npos reads the
        // whole file. The resize afterwards drops what a short read did not fill.
        std::string bytes(std::min(count, static_cast<std::size_t>(std::filesystem::file_size(path))), '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<std::size_t>(in.gcount()));
        return bytes;
    }
    // Opens the URL and gives the failure message it ends with, or the state it reached.
    std::string failureOf(const std::string& url)
    {
        // A new listener for each URL, so that a failure recorded for one source is not taken for
        // that of the next.
        auto listener = std::make_shared<playertest::RecordingListener>();
        player::Player player(url, {}, listener);
        // The text returned here matches no message of the player, so a source that does not fail
        // shows up in the caller's comparison.
        if (!listener->waitForState(PlayerState::Failed, kFailTimeout))
            return "no failure";
        EXPECT_EQ(player.failureMessage(), listener->failureMessage());
        EXPECT_EQ(player.state(), PlayerState::Failed);
        return listener->failureMessage();
    }

    testsupport::TemporaryDirectory directory_;
};

TEST_F(PlayerFailure, NamesTheStepThatFailed)
{
    // A fixed seed gives the same garbage on every run.
    std::mt19937 random(7);
    std::string garbage(64 * 1024, '\0');
    for (char& byte : garbage)
        byte = static_cast<char>(random());
    const auto garbageFile = directory_.write("garbage.ts", garbage);
    // An MP4 whose index (at its end) was never written.
    const auto cutMp4 = directory_.write("cut.mp4", firstBytesOf(makeAudioVideo("whole.mp4"), 2000));
    directory_.write("words.srt", "1\n00:00:00,000 --> 00:00:01,000\nHello\n");
    // A file that opens well but holds subtitles only, which leads to the message about streams
    // and not the one about opening.
    ASSERT_TRUE(playertest::runFfmpeg(directory_.path(), "-i words.srt words.mkv"));

    const std::pair<std::string, std::string> cases[] = {
        {"", "Unable to open file"},
        {(directory_.path() / "missing.mp4").string(), "Unable to open file"},
        {garbageFile.string(), "Unable to open file"},
        {cutMp4.string(), "Unable to open file"},
        {(directory_.path() / "words.mkv").string(), "Unable to find stream"},
        {"nosuchprotocol://example/stream", "The ability is not supported"},
        {"http://127.0.0.1:" + std::to_string(testsupport::closedPort()) + "/live.ts", "Unable to open file"},
    };
    for (const auto& [url, message] : cases)
        EXPECT_EQ(failureOf(url), message) << url;
}

TEST_F(PlayerFailure, ATruncatedStreamPlaysWhatItHasAndEnds)
{
    const std::string whole = makeAudioVideo("whole.ts");
    // The file is made of packets of 188 bytes, so half of it is a multiple of 94, and 100 more
    // always ends inside a packet. With 1000 packets the cut is at 94100, 100 bytes into packet
    // 501.
    const std::string bytes = firstBytesOf(whole, std::filesystem::file_size(whole) / 2 + 100);
    const auto cut = directory_.write("cut.ts", bytes);
    auto listener = std::make_shared<playertest::RecordingListener>();
    player::Player player(cut.string(), {{std::string(player::kMinBufferedDurationKey), 0.2}}, listener);
    ASSERT_TRUE(listener->waitForState(PlayerState::Ended, kFailTimeout)) << player.failureMessage();
    EXPECT_GT(player.statistics().framesShown, 0);
}

TEST_F(PlayerFailure, ACorruptedStreamPlaysOnAndCountsWhatItSkipped)
{
    std::string bytes = firstBytesOf(makeAudioVideo("whole.ts"), std::string::npos);
    // Garbles the payload of every third transport packet in the middle half.
    std::mt19937 random(3);
    // Starts on a packet boundary and leaves the first 4 bytes of each packet, its header, as they
    // were. The demuxer can still find the packets and meets the damage in their contents.
    for (std::size_t packet = bytes.size() / 4 / 188 * 188; packet + 188 < bytes.size() * 3 / 4; packet += 3 * 188) {
        for (std::size_t at = packet + 4; at < packet + 188; ++at)
            bytes[at] = static_cast<char>(random());
    }
    const auto corrupted = directory_.write("corrupted.ts", bytes);
    auto listener = std::make_shared<playertest::RecordingListener>();
    player::Player player(corrupted.string(), {{std::string(player::kMinBufferedDurationKey), 0.2}}, listener);
    ASSERT_TRUE(listener->waitForState(PlayerState::Ended, kFailTimeout)) << player.failureMessage();
    const auto statistics = player.statistics();
    EXPECT_GT(statistics.framesShown, 0);
    // The sum is checked because the damage may be noticed while demuxing or only while decoding.
    EXPECT_GT(statistics.decodeErrorsSkipped + statistics.demuxErrorsSkipped, 0) << "what was played past is told";
}

TEST_F(PlayerFailure, ClosingWhileAServerNeverAnswersReturnsAtOnce)
{
    testsupport::SilentServer server;
    const std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/live.m3u8";
    // Closes once right after the constructor returns and once when the open has had 300 ms to get
    // under way.
    for (const auto wait : {0ms, 300ms}) {
        auto listener = std::make_shared<playertest::RecordingListener>();
        auto player = std::make_unique<player::Player>(url, player::Parameters{}, listener);
        std::this_thread::sleep_for(wait);
        EXPECT_EQ(player->state(), PlayerState::Opening);
        const auto closing = std::chrono::steady_clock::now();
        // Destroys the player, which is the close being timed.
        player.reset();
        // A hang check, not a timing: the network must not hold the close.
        EXPECT_LT(std::chrono::steady_clock::now() - closing, 2s);
        // Opening is where the player starts and is not reported, so a close at this point leaves
        // the listener with no states at all.
        EXPECT_TRUE(listener->states().empty());
    }
}

TEST_F(PlayerFailure, AnOpenWithoutDataFailsAfterFifteenSeconds)
{
    testsupport::SilentServer server;
    auto listener = std::make_shared<playertest::RecordingListener>();
    // Taken before the constructor, so the whole open is inside the measured time.
    const auto opened = std::chrono::steady_clock::now();
    player::Player player("http://127.0.0.1:" + std::to_string(server.port()) + "/live.ts", {}, listener);
    ASSERT_TRUE(listener->waitForState(PlayerState::Failed, 40s));
    EXPECT_EQ(listener->failureMessage(), "Unable to open file");
    EXPECT_GE(std::chrono::steady_clock::now() - opened, 14s);
}

} // namespace
