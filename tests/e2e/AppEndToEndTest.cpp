// The app as a new user meets it: started with the README's run command under Xvfb, its
// channel list coming from a channel server on 127.0.0.1 and its streams from the same
// server. The production list URL is kept: the process's own proxy setting (http_proxy, which
// libcurl honours) sends the request for the channel server's host to the test's server,
// while the streams on 127.0.0.1 go there directly (no_proxy). The test clicks as a user
// does (xdotool), listens for the app's sound in the PulseAudio null sink and takes
// screenshots of the display.
#include <player/TestStreams.h>
#include <support/TemporaryDirectory.h>

#include <httplib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 800;
// Where the user clicks, in points of the window at the screen's top-left: the navigation
// bar's back control, and the middle of the table's first two 44-point rows under the bar.
constexpr int kBarHeightPt = 44;
constexpr int kRowHeightPt = 44;

std::string output(const std::string& command)
{
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            text.append(buffer, n);
        pclose(pipe);
    }
    return text;
}

template <typename Condition> bool waitFor(Condition condition, std::chrono::seconds bound)
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(100ms);
    }
    return true;
}

pid_t start(const std::vector<std::string>& arguments, const std::vector<std::string>& environment)
{
    const pid_t pid = fork();
    if (pid == 0) {
        for (const std::string& entry : environment)
            putenv(const_cast<char*>(entry.c_str()));
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        setpgid(0, 0);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

void stop(pid_t pid)
{
    if (pid <= 0)
        return;
    kill(-pid, SIGTERM);
    int status = 0;
    if (!waitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 10s)) {
        kill(-pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
}

// The channel server and the streams' server in one, recording every path asked for.
class ChannelServer {
public:
    ChannelServer(const std::string& directory)
    {
        server_.set_mount_point("/", directory);
        server_.set_logger([this](const httplib::Request& request, const httplib::Response&) {
            std::lock_guard lock(mutex_);
            paths_.insert(request.path);
        });
        server_.Get(".*", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(list_, "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        waitFor([this] { return server_.is_running(); }, std::chrono::seconds(10));
    }
    ~ChannelServer()
    {
        server_.stop();
        thread_.join();
    }
    int port() const { return port_; }
    void setList(std::string list) { list_ = std::move(list); }
    bool asked(const std::string& path) const
    {
        std::lock_guard lock(mutex_);
        return paths_.count(path) > 0;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::string list_;
    mutable std::mutex mutex_;
    std::set<std::string> paths_;
};

class AppEndToEnd : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(std::system("command -v xdotool >/dev/null && command -v pactl >/dev/null"), 0)
            << "xdotool and pactl come with scripts/install-deps";
        const std::string streams = playertest::videoInput(30, "640x360") + " " + playertest::audioInput(30) + " "
            + playertest::kVideoCodec + " " + playertest::kAudioCodec;
        ASSERT_TRUE(playertest::runFfmpeg(directory.path(), streams + " first.ts"));
        ASSERT_TRUE(playertest::runFfmpeg(directory.path(), streams + " second.ts"));
        server = std::make_unique<ChannelServer>(directory.path().string());
        const std::string base = "http://127.0.0.1:" + std::to_string(server->port());
        server->setList(R"([{"id":"1","channelName":"First Channel","channelUrl":")" + base
            + R"(/first.ts"},{"id":"2","channelName":"Second Channel","channelUrl":")" + base + R"(/second.ts"}])");

        display = ":" + std::to_string(200 + getpid() % 500);
        xserver
            = start({"Xvfb", display, "-screen", "0",
                        std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24", "-nolisten", "tcp"},
                {});
        ASSERT_TRUE(waitFor([&] { return !x("getdisplaygeometry").empty(); }, 20s)) << "Xvfb did not start";
    }

    void TearDown() override
    {
        stop(app);
        stop(xserver);
    }

    std::string x(const std::string& arguments)
    {
        return output("DISPLAY=" + display + " xdotool " + arguments + " 2>/dev/null");
    }
    void clickAt(int xPt, int yPt) { x("mousemove " + std::to_string(xPt) + " " + std::to_string(yPt) + " click 1"); }
    int soundStreams()
    {
        const std::string list = output("pactl list short sink-inputs 2>/dev/null");
        return static_cast<int>(std::count(list.begin(), list.end(), '\n'));
    }
    // Whether a moment of what the null sink plays holds more than silence.
    bool soundHeard()
    {
        const std::string samples = output("timeout 5 parec -d @DEFAULT_MONITOR@ --format=s16le --rate=48000 "
                                           "--channels=2 --raw 2>/dev/null | head -c 96000");
        for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
            const auto sample = static_cast<std::int16_t>(
                static_cast<unsigned char>(samples[i]) | static_cast<unsigned char>(samples[i + 1]) << 8);
            if (sample > 1000 || sample < -1000)
                return true;
        }
        return false;
    }
    void screenshot(const std::string& name)
    {
        const std::string directory = MOVARA_ARTIFACT_DIR;
        std::system(("mkdir -p '" + directory + "' && ffmpeg -nostdin -loglevel error -y -f x11grab -video_size "
            + std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + " -i " + display + " -frames:v 1 '"
            + directory + "/" + name + "'")
                        .c_str());
    }

    // The colour of one pixel of the display, 0xRRGGBB; -1 when it cannot be read.
    long pixelAt(int xPx, int yPx)
    {
        const std::string frame
            = output("ffmpeg -nostdin -loglevel error -f x11grab -video_size " + std::to_string(kScreenWidth) + "x"
                + std::to_string(kScreenHeight) + " -i " + display + " -frames:v 1 -f rawvideo -pix_fmt rgb24 -");
        const std::size_t at = (static_cast<std::size_t>(yPx) * kScreenWidth + xPx) * 3;
        if (frame.size() < at + 3)
            return -1;
        const auto byte = [&](std::size_t i) { return static_cast<long>(static_cast<unsigned char>(frame[at + i])); };
        return byte(0) << 16 | byte(1) << 8 | byte(2);
    }

    static bool bright(long colour)
    {
        return colour >= 0 && (colour >> 16 & 0xff) > 0xe0 && (colour >> 8 & 0xff) > 0xe0 && (colour & 0xff) > 0xe0;
    }

    testsupport::TemporaryDirectory directory;
    std::unique_ptr<ChannelServer> server;
    std::string display;
    pid_t xserver = -1;
    pid_t app = -1;
};

TEST_F(AppEndToEnd, TheListShowsAClickPlaysWithSoundBackReturnsAndASecondChannelPlays)
{
    const std::string proxy = "http://127.0.0.1:" + std::to_string(server->port());
    app = start({"scripts/run"},
        {"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb", "http_proxy=" + proxy, "HTTP_PROXY=" + proxy,
            "no_proxy=127.0.0.1,localhost", "NO_PROXY=127.0.0.1,localhost"});
    ASSERT_TRUE(waitFor([&] { return !x("search --name \"^Movara TV$\"").empty(); }, 300s))
        << "the app's window did not show";
    ASSERT_TRUE(waitFor(
        [&] {
            return server->asked("http://channels.movaratv.example/movaratvserver") || server->asked("/movaratvserver");
        },
        30s))
        << "the app did not ask the channel server";
    ASSERT_TRUE(waitFor([&] { return soundStreams() == 0; }, 5s));
    screenshot("app-list.png");

    struct Step {
        int row;
        const char* path;
        const char* name;
    };
    for (const Step& step : {Step{0, "/first.ts", "first"}, Step{1, "/second.ts", "second"}}) {
        SCOPED_TRACE(step.name);
        clickAt(200, kBarHeightPt + step.row * kRowHeightPt + kRowHeightPt / 2);
        EXPECT_TRUE(waitFor([&] { return server->asked(step.path); }, 20s)) << "the stream was not asked for";
        EXPECT_TRUE(waitFor([&] { return soundStreams() == 1; }, 30s)) << "the app opened no sound stream";
        EXPECT_TRUE(waitFor([&] { return soundHeard(); }, 30s)) << "no sound reached the sink";
        // The push over: "Done" in the top bar, white, at the top-left of the player.
        EXPECT_TRUE(waitFor([&] { return bright(pixelAt(20, kBarHeightPt + 8)); }, 10s)) << "no \"Done\"";
        screenshot(std::string("app-player-") + step.name + ".png");
        if (step.row == 0) {
            // A click on the picture fades the bars out: the blue bar of the test pattern
            // under the top bar shows undimmed.
            clickAt(kScreenWidth / 2, kScreenHeight / 2);
            EXPECT_TRUE(waitFor([&] { return (pixelAt(745, kBarHeightPt + 6) & 0xff) > 0xc0; }, 10s))
                << "the bars did not go";
            screenshot("app-player-no-bars.png");
        }
        // The navigation bar's back control ("Done" lies under the banner at the top-left).
        clickAt(30, kBarHeightPt / 2);
        EXPECT_TRUE(waitFor([&] { return soundStreams() == 0; }, 20s)) << "the sound went on after leaving";
    }
    screenshot("app-list-after.png");
    // Still running: nothing crashed on the way.
    EXPECT_EQ(waitpid(app, nullptr, WNOHANG), 0);
}

} // namespace
