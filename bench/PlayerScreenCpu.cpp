// What the player screen costs on top of the engine: one stream URL played by the engine
// alone (headless, pictures converted to the same size the screen shows them at) and by the
// player screen in a window, alternately in one run, each for the same stretch of playback
// after its first picture. Prints the CPU seconds of each, this process's and (when
// MOVARA_XSERVER_PID names it) the X server's, and the screen's ratio to the engine.
#include <player/engine/Player.h>
#include <player/screen/PlayerViewController.h>

#include <ui/Appearance.h>
#include <ui/Window.h>

#include <QApplication>
#include <QTest>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

double processCpuSec()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The CPU seconds of another process, from /proc; 0 when there is none.
double otherCpuSec(const char* pid)
{
    if (!pid)
        return 0;
    std::ifstream in(std::string("/proc/") + pid + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), {});
    const auto afterName = stat.rfind(')');
    if (afterName == std::string::npos)
        return 0;
    std::istringstream fields(stat.substr(afterName + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14)
            utime = std::stod(field);
        if (i == 15) {
            stime = std::stod(field);
            break;
        }
    }
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Cost {
    double processSec = 0;
    double serverSec = 0;
    long long frames = 0;
};

player::Parameters launchParameters()
{
    return {{std::string(player::kMinBufferedDurationKey), 5.0}};
}

// The engine alone: nobody looks at its pictures.
class Headless : public player::PlayerListener {
public:
    void stateChanged(player::PlayerState, std::string_view) override { }
    void frameAvailable() override { }
    void subtitleChanged() override { }
};

// Runs the event loop (as the screen needs it) for the stretch, from the first picture on.
template <typename FramesShown> Cost measure(FramesShown framesShown, double seconds)
{
    if (!QTest::qWaitFor([&] { return framesShown() > 0; }, 60000))
        std::fprintf(stderr, "no picture within 60 s\n");
    const char* server = std::getenv("MOVARA_XSERVER_PID");
    const double process0 = processCpuSec();
    const double server0 = otherCpuSec(server);
    const long long frames0 = framesShown();
    QTest::qWait(static_cast<int>(seconds * 1000));
    return {processCpuSec() - process0, otherCpuSec(server) - server0, framesShown() - frames0};
}

Cost runEngine(const std::string& url, double seconds)
{
    player::Player engine(url, launchParameters(), std::make_shared<Headless>());
    engine.setDisplaySize(kWidth, kHeight);
    return measure([&] { return engine.statistics().framesShown; }, seconds);
}

Cost runScreen(const std::string& url, double seconds)
{
    auto screen = player::PlayerViewController::create(url, launchParameters());
    auto window = std::make_shared<ui::Window>(QRect(0, 0, kWidth, kHeight));
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    return measure([&] { return screen->engine() ? screen->engine()->statistics().framesShown : 0LL; }, seconds);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_player_screen URL [SECONDS-PER-RUN] [ROUNDS]\n");
        return 2;
    }
    QApplication application(argc, argv);
    ui::appearance::install(application);
    const std::string url = argv[1];
    const double seconds = argc > 2 ? std::stod(argv[2]) : 8.0;
    const int rounds = argc > 3 ? std::stoi(argv[3]) : 2;
    Cost engine, screen;
    for (int round = 0; round < rounds; ++round) {
        const Cost e = runEngine(url, seconds);
        const Cost s = runScreen(url, seconds);
        std::printf(
            "round %d: engine %.2f s cpu (%lld pictures), screen %.2f s cpu + X server %.2f s (%lld pictures)\n",
            round + 1, e.processSec, e.frames, s.processSec, s.serverSec, s.frames);
        engine.processSec += e.processSec;
        engine.serverSec += e.serverSec;
        screen.processSec += s.processSec;
        screen.serverSec += s.serverSec;
    }
    std::printf("screen/engine cpu: %.3f (process only), %.3f (with the X server's share)\n",
        screen.processSec / engine.processSec,
        (screen.processSec + screen.serverSec) / (engine.processSec + engine.serverSec));
    return 0;
}
