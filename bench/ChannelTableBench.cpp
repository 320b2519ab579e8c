// How the channel list scales: the time to show it and to scroll through it, for 100,000
// channels against small lists measured in the same run.
//   QT_QPA_PLATFORM=offscreen build/bin/bench_channel_table
#include <app/ChannelListController.h>

#include <reachability/Reachability.h>
#include <ui/AlertView.h>
#include <ui/Appearance.h>
#include <ui/NavigationController.h>
#include <ui/Window.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRowsPerStep = 5;
constexpr int kScreenfulRows = 20; // more than the 844-point window shows

std::shared_ptr<movara::ChannelList> channels(int count)
{
    auto list = std::make_shared<movara::ChannelList>();
    list->reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto channel = std::make_shared<movara::Channel>();
        channel->setChannelName("Channel " + std::to_string(i));
        list->push_back(std::move(channel));
    }
    return list;
}

// Reports no internet, so that each view load keeps the list it is given and fetches nothing;
// it shows the standard alert instead, which is closed after each measurement.
class NoInternet : public reachability::NetworkStatusSource {
public:
    reachability::NetworkStatus currentStatus() override { return reachability::NetworkStatus::NotReachable; }
};

void closeAlerts()
{
    for (const std::shared_ptr<ui::AlertView>& alert : ui::AlertView::visibleAlerts())
        alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex());
    QApplication::processEvents();
}

// The list screen under its navigation bar in a phone-sized window.
struct Screen {
    explicit Screen(std::shared_ptr<movara::ChannelList> list)
    {
        controller
            = std::make_shared<movara::ChannelListController>(QStringLiteral("ChannelListController"), std::nullopt);
        controller->setChannels(std::move(list));
        navigation = std::make_shared<ui::NavigationController>(controller);
        window = std::make_shared<ui::Window>(QRect(0, 0, 390, 844));
        window->setRootViewController(navigation);
    }

    void show()
    {
        window->makeKeyAndVisible();
        QApplication::processEvents();
        window->widget()->repaint();
    }

    std::shared_ptr<movara::ChannelListController> controller;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
};

double median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// Seconds from a screen with the list to its first painted frame (the lists are made first).
double showSeconds(int rows)
{
    constexpr int kRuns = 15;
    std::vector<std::shared_ptr<movara::ChannelList>> lists;
    for (int run = 0; run < kRuns; ++run)
        lists.push_back(channels(rows));
    std::vector<double> samples;
    for (auto& list : lists) {
        const auto start = Clock::now();
        Screen screen(std::move(list));
        screen.show();
        samples.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        closeAlerts();
    }
    return median(samples);
}

struct Scroll {
    double seconds;
    int steps;
};

// Scrolls from the top to the bottom, a few rows per step as a quick flick moves; at each
// step Qt lays out, delivers what the step posted and paints, as between two frames.
Scroll scrollThrough(int rows)
{
    Screen screen(channels(rows));
    screen.show();
    closeAlerts();
    const std::shared_ptr<ui::TableView> table = screen.controller->tableViewChannelList();
    QScrollBar* bar = table->scrollArea()->verticalScrollBar();
    int steps = 0;
    const auto start = Clock::now();
    for (int offset = 0; offset < bar->maximum();) {
        offset = std::min(offset + kRowsPerStep * table->rowHeight(), bar->maximum());
        bar->setValue(offset);
        QApplication::processEvents();
        ++steps;
    }
    return Scroll{std::chrono::duration<double>(Clock::now() - start).count(), steps};
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ui::appearance::install(application);
    NoInternet noInternet;
    const reachability::ScopedNetworkStatusSource offline(noInternet);

    // The reference fills the window, so that both lists make and paint as many cells.
    showSeconds(kScreenfulRows); // warms up fonts, style and the interface file
    const double showScreenful = showSeconds(kScreenfulRows);
    const double show100k = showSeconds(100000);
    std::printf("show, %d rows (a screenful): %8.3f ms\n", kScreenfulRows, showScreenful * 1e3);
    std::printf("show, 100,000 rows:          %8.3f ms   ratio %.2f\n", show100k * 1e3, show100k / showScreenful);

    const Scroll scroll1k = scrollThrough(1000);
    const Scroll scroll100k = scrollThrough(100000);
    const double step1k = scroll1k.seconds / scroll1k.steps;
    const double step100k = scroll100k.seconds / scroll100k.steps;
    std::printf("scroll, 1,000 rows:   %9.1f ms for %5d steps, %6.1f us per step\n", scroll1k.seconds * 1e3,
        scroll1k.steps, step1k * 1e6);
    std::printf("scroll, 100,000 rows: %9.1f ms for %5d steps, %6.1f us per step, ratio per step %.2f\n",
        scroll100k.seconds * 1e3, scroll100k.steps, step100k * 1e6, step100k / step1k);
    return 0;
}
