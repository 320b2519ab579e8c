/*
 * Runs the channel screen's loading and refreshing against a loopback HTTP server, with
 * reachability and the main queue under the test's control. A test sets the network state and the
 * server's answer first, then calls show, which loads the view and starts the fetch. Pulling the
 * table puts a delayed step on the virtual queue, and the step runs only when the test advances
 * the time. Results are read from the screen's list, the table's rows, the refresh control and the
 * server's request count.
 */
#include <app/ChannelListController.h>
#include <app/StandardAlert.h>
#include <catalogue/OfflineChannelList.h>
#include <movara/BuildSettings.h>
#include <support/ChannelTabShell.h>
#include <support/FixedNetworkStatus.h>
#include <support/LoopbackServer.h>
#include <support/Pulls.h>
#include <support/Screens.h>
#include <support/VirtualMainQueue.h>

#include <refresh/RefreshControl.h>
#include <ui/Application.h>

#include <QDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

namespace {

using namespace std::chrono_literals;
using movara::ChannelList;
using movara::ChannelListController;
using reachability::NetworkStatus;
using refresh::RefreshControl;
using testsupport::PullInput;

// The host name under which the channel requests are routed to the loopback server, taken from the
// same setting as the real address so that the two cannot drift apart.
const std::string kChannelHost = testsupport::hostOf(std::string(settings::kChannelServerUrl));

// Writes a JSON array with one object per name: {"One", "Two"} gives ids "0" and "1" with those
// names, and no names give "[]". The names go in as they are, so they must not contain quotes,
// backslashes or other characters that JSON wants escaped.
std::string channelsJson(const std::vector<std::string>& names)
{
    std::string json = "[";
    for (std::size_t i = 0; i < names.size(); ++i)
        json += std::string(i ? "," : "") + R"({"id":")" + std::to_string(i) + R"(","channelName":")" + names[i]
            + R"(","channelUrl":"http://streams.example/)" + std::to_string(i) + R"(.m3u8"})";
    return json + "]";
}

// Needs a list that is not null. A channel without a name appears as "(none)", so it keeps its
// place and the vector is as long as the list.
std::vector<std::string> namesOf(const std::shared_ptr<ChannelList>& list)
{
    std::vector<std::string> names;
    for (const auto& channel : *list)
        names.push_back(channel->channelName().value_or("(none)"));
    return names;
}

// The channel tab as the app shows it, against a channel server on 127.0.0.1, with the
// internet reported reachable and the main queue on virtual time.
class ChannelListLoading : public testing::Test, protected testsupport::ChannelTabShell {
protected:
    void SetUp() override { server.setAnswer({200, channelsJson({"One", "Two"})}); }

    void TearDown() override { testsupport::closeAllAlerts(); }

    // Leaves alerts open, because several tests count them to tell a silent load from one that
    // complained.
    void show()
    {
        window->makeKeyAndVisible();
        testsupport::settle();
    }

    // The list screen's view unloaded for low memory while the other tab is shown.
    void unloadTheList()
    {
        // The other tab must come to the front before the warning, since a screen that is showing
        // keeps its view. A failed ASSERT below ends this helper but not the test that called it.
        testsupport::click(tabs->tabButton(1));
        ui::Application::sharedApplication().didReceiveMemoryWarning();
        testsupport::settle();
        ASSERT_FALSE(screen->isViewLoaded());
    }

    // Picks the refresh controls out of the table's subviews by their type. The returned vector
    // holds a strong reference to each, so tests that count owners must not keep it around.
    static std::vector<std::shared_ptr<RefreshControl>> controlsOn(const ui::TableView& table)
    {
        std::vector<std::shared_ptr<RefreshControl>> controls;
        for (const auto& view : table.subviews())
            if (auto control = std::dynamic_pointer_cast<RefreshControl>(view))
                controls.push_back(control);
        return controls;
    }

    // Gives null both when the table has no control and when it has more than one, so a null check
    // on the result also catches a control added twice. The table must be loaded.
    std::shared_ptr<RefreshControl> theControl() const
    {
        const auto controls = controlsOn(*table());
        return controls.size() == 1 ? controls.front() : nullptr;
    }

    // Pulls 20 points beyond the distance the control asks for, so that small losses in the
    // simulated gesture do not decide the outcome.
    void pull(PullInput input = PullInput::Mouse)
    {
        testsupport::pullDown(table()->viewport(), RefreshControl::kPullDistancePoints + 20, input);
    }

    // Declared before routed, whose initializer asks the server for its routing. Members are
    // destroyed in reverse, so the routing is lifted before the server goes.
    testsupport::LoopbackServer server;
    foundation::ScopedHttpOptions routed{server.routing(kChannelHost)};
    testsupport::FixedNetworkStatus network{NetworkStatus::ReachableViaWiFi};
    testsupport::VirtualMainQueue queue;
};

TEST_F(ChannelListLoading, WithoutInternetTheViewShowsOneAlertAndNothingElse)
{
    network.set(NetworkStatus::NotReachable);
    // Switched off first, so that finding it on after the load shows that the screen did it.
    ui::Application::sharedApplication().setIdleTimerDisabled(false);
    show();

    const auto alerts = testsupport::shownAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts.front()->title(), movara::kStandardAlertTitle);
    EXPECT_EQ(network.reads(), 1);
    EXPECT_TRUE(ui::Application::sharedApplication().isIdleTimerDisabled());
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_EQ(screen->channels(), nullptr);
    EXPECT_EQ(table()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(screen->bannerView(), nullptr);
    EXPECT_TRUE(controlsOn(*table()).empty());

    // With no control, pulling the table starts nothing.
    pull();
    // The virtual queue runs nothing by itself, so a refresh started by the pull would still be
    // waiting here to be counted.
    EXPECT_EQ(queue.pendingCount(), 0u);
}

TEST_F(ChannelListLoading, WithInternetTheServersChannelsAreShownThenTheAdAndOneControlAreSetUp)
{
    ui::Application::sharedApplication().setIdleTimerDisabled(false);
    show();

    EXPECT_TRUE(testsupport::shownAlerts().empty());
    EXPECT_EQ(network.reads(), 1);
    EXPECT_TRUE(ui::Application::sharedApplication().isIdleTimerDisabled());
    EXPECT_EQ(server.requestCount(), 1);
    // The fetch is already done when show returns: the rows are there without any advance of the
    // virtual queue.
    EXPECT_EQ(shownNames(), (std::vector<QString>{QStringLiteral("One"), QStringLiteral("Two")}));
    EXPECT_NE(screen->bannerView(), nullptr);
    EXPECT_EQ(controlsOn(*table()).size(), 1u);
    const std::shared_ptr<RefreshControl> control = theControl();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->targetCountForControlEvents(refresh::kControlEventValueChanged), 1);
    EXPECT_FALSE(control->isRefreshing());
    // The two owners are the table's subview list and the local variable. The vectors used to find
    // the control are gone by now.
    EXPECT_EQ(control.use_count(), 2) << "the table holds the control, the screen does not";

    // The control's action is the screen's: a pull puts the refresh on the main queue.
    pull();
    EXPECT_TRUE(control->isRefreshing());
    EXPECT_EQ(queue.pendingCount(), 1u);
}

TEST_F(ChannelListLoading, AnAnswerThatRaisesBringsTheBuiltInListWholeAndAnEmptyArrayAnEmptyOne)
{
    // Taken from the function that makes the built-in list, so the expected names follow any
    // change to that list.
    const std::vector<std::string> builtIn = namesOf(movara::initializeOfflineChannelList());
    ASSERT_FALSE(builtIn.empty());
    struct Case {
        const char* what;
        std::string body;
        bool deadServer;
        std::vector<std::string> names;
    };
    for (const Case& c :
        {
            // The first cases include a good channel "One" beside the part that fails. The
            // expected result is the built-in list without "One", so a half-read answer must be
            // dropped whole. An empty array is a proper answer and must not bring the built-in
            // list.
            Case{"an object with members at the top", R"({"channels":[{"channelName":"One"}]})", false, builtIn},
            Case{"a string among the channels", R"([{"channelName":"One"},"x"])", false, builtIn},
            Case{"a body that is not JSON", "<html>Bad gateway</html>", false, builtIn},
            Case{"a dead server", "", true, builtIn},
            Case{"an empty array", "[]", false, {}},
            Case{"a lone surrogate in an ignored member", R"([{"channelName":"One","note":"\uDC00"}])", false, {"One"}},
        }) {
        SCOPED_TRACE(c.what);
        server.setAnswer({200, c.body});
        foundation::HttpOptions dead;
        // Sends connections meant for port 80 of the channel host to a loopback port that nobody
        // listens on, so the request fails at once instead of waiting for a timeout.
        dead.connectTo = {kChannelHost + ":80:127.0.0.1:" + std::to_string(testsupport::closedPort())};
        // Lies over the fixture's own routing for one pass of the loop, and has to exist before
        // show, which makes the request.
        const foundation::ScopedHttpOptions routing(c.deadServer ? dead : server.routing(kChannelHost));
        // A new shell for each case gives a screen with no list yet, so what is found afterwards
        // cannot come from the case before.
        buildShell();
        show();
        EXPECT_TRUE(testsupport::shownAlerts().empty());
        ASSERT_NE(screen->channels(), nullptr);
        EXPECT_EQ(namesOf(screen->channels()), c.names);
        EXPECT_EQ(table()->numberOfRowsInSection(0), static_cast<int>(c.names.size()));
        EXPECT_NE(screen->bannerView(), nullptr);
        EXPECT_EQ(controlsOn(*table()).size(), 1u);
    }
}

TEST_F(ChannelListLoading, AViewLoadedAgainWithoutInternetKeepsTheListAndTheBanner)
{
    show();
    // Kept as a pointer, so that the later comparison shows that it is the very same list and not
    // a new one with equal names.
    const std::shared_ptr<ChannelList> list = screen->channels();
    const auto banner = screen->bannerView();
    ASSERT_NE(banner, nullptr);
    unloadTheList();

    // The network goes away between the unload and the return to the tab, so only the second load
    // sees it missing. The request count of 1 below is the first load's.
    network.set(NetworkStatus::NotReachable);
    testsupport::click(tabs->tabButton(0));
    ASSERT_TRUE(screen->isViewLoaded());
    EXPECT_EQ(testsupport::shownAlerts().size(), 1u);
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_EQ(screen->channels(), list);
    EXPECT_EQ(screen->bannerView(), banner);
    EXPECT_EQ(shownNames(), (std::vector<QString>{QStringLiteral("One"), QStringLiteral("Two")}));
    EXPECT_TRUE(controlsOn(*table()).empty());
}

TEST_F(ChannelListLoading, APullRefreshesThreeSecondsLaterEndingTheControlBeforeTheFetch)
{
    show();
    const std::shared_ptr<RefreshControl> control = theControl();
    ASSERT_NE(control, nullptr);
    // Read while the main thread waits in the request, so nothing writes the control then.
    std::atomic<int> refreshingAtFetch{-1};
    // The callback runs while the main thread is blocked in its request, so the value is atomic.
    // It starts at -1, so the later check for 0 fails if no request came as well as if the control
    // was still refreshing.
    server.setOnRequest([&] { refreshingAtFetch = control->isRefreshing() ? 1 : 0; });
    server.setAnswer({200, channelsJson({"Alpha", "Beta", "Gamma"})});
    // The counts are compared with these starting values rather than with fixed numbers, so the
    // check does not depend on how many owners the shell has.
    const long controlHolders = control.use_count();
    const std::weak_ptr<ChannelListController> watchedScreen = screen;
    const long screenHolders = watchedScreen.use_count();

    pull(PullInput::Finger);
    ASSERT_TRUE(control->isRefreshing());
    EXPECT_EQ(queue.pendingCount(), 1u);
    EXPECT_EQ(control.use_count(), controlHolders + 1) << "the step holds the control";
    EXPECT_EQ(watchedScreen.use_count(), screenHolders + 1) << "the step holds the screen";
    // The wait runs on real time, for the table's animation. The virtual queue stands still
    // meanwhile, so the pending step cannot run early.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return table()->contentInsetTop() == RefreshControl::kIndicatorHeightPoints; }, 5000));
    QDir().mkpath(QStringLiteral(MOVARA_ARTIFACT_DIR));
    EXPECT_TRUE(window->widget()->grab().save(QStringLiteral(MOVARA_ARTIFACT_DIR "/channel-list-refreshing.png")));
    // Pulling again while refreshing starts nothing.
    pull(PullInput::Mouse);
    pull(PullInput::Wheel);
    EXPECT_EQ(queue.pendingCount(), 1u);

    // One nanosecond short of the delay nothing may have happened; the single nanosecond further
    // down makes the step due. Together they pin the delay to exactly 3 seconds.
    queue.advance(3s - 1ns);
    EXPECT_EQ(queue.stepsRun(), 0);
    EXPECT_TRUE(control->isRefreshing());
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_EQ(shownNames(), (std::vector<QString>{QStringLiteral("One"), QStringLiteral("Two")}));
    EXPECT_TRUE(testsupport::shownAlerts().empty());

    queue.advance(1ns);
    EXPECT_EQ(queue.stepsRun(), 1);
    // One request from the view load and one from the refresh. The two ignored pulls have added
    // none.
    EXPECT_EQ(server.requestCount(), 2);
    EXPECT_EQ(refreshingAtFetch, 0);
    EXPECT_FALSE(control->isRefreshing());
    EXPECT_EQ(namesOf(screen->channels()), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(
        shownNames(), (std::vector<QString>{QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")}));
    EXPECT_EQ(network.reads(), 1) << "no connectivity check for a refresh";
    EXPECT_TRUE(testsupport::shownAlerts().empty());
    EXPECT_EQ(control.use_count(), controlHolders);
    EXPECT_EQ(watchedScreen.use_count(), screenHolders);
    EXPECT_TRUE(QTest::qWaitFor([&] { return table()->contentInsetTop() == 0; }, 5000));

    // Ended, the control can start the next refresh; a server now dead brings the built-in list.
    pull();
    ASSERT_EQ(queue.pendingCount(), 1u);
    // The dead routing may come after the pull because the request is made only when the step
    // runs, in the advance below.
    foundation::HttpOptions dead;
    dead.connectTo = {kChannelHost + ":80:127.0.0.1:" + std::to_string(testsupport::closedPort())};
    const foundation::ScopedHttpOptions routing(dead);
    queue.advance(3s);
    EXPECT_EQ(namesOf(screen->channels()), namesOf(movara::initializeOfflineChannelList()));
    EXPECT_EQ(table()->numberOfRowsInSection(0), static_cast<int>(screen->channels()->size()));
    EXPECT_TRUE(testsupport::shownAlerts().empty());
}

TEST_F(ChannelListLoading, AnUnloadDuringTheDelayReplacesTheListAndReloadsNoTable)
{
    show();
    std::weak_ptr<RefreshControl> control = theControl();
    std::weak_ptr<ui::TableView> oldTable = table();
    pull();
    ASSERT_EQ(queue.pendingCount(), 1u);
    server.setAnswer({200, channelsJson({"Later"})});
    unloadTheList();
    // The table goes although the step is pending: the step holds the control and the screen but
    // not the table, so it has none to reload when it runs.
    EXPECT_TRUE(oldTable.expired());
    ASSERT_FALSE(control.expired()) << "the pending step keeps the control";

    queue.advance(3s);
    EXPECT_EQ(queue.stepsRun(), 1);
    // Having run, the step lets go of the control, and the old table is no longer there to hold it
    // either.
    EXPECT_TRUE(control.expired());
    EXPECT_EQ(screen->tableViewChannelList(), nullptr);
    EXPECT_EQ(namesOf(screen->channels()), (std::vector<std::string>{"Later"}));

    // The next view load makes its own fetch and its own control.
    server.setAnswer({200, channelsJson({"Latest", "Last"})});
    // Returning to the tab loads the view and fetches again. The names differ from "Later", so
    // rows left from the delayed refresh would be noticed.
    testsupport::click(tabs->tabButton(0));
    EXPECT_EQ(shownNames(), (std::vector<QString>{QStringLiteral("Latest"), QStringLiteral("Last")}));
    EXPECT_EQ(controlsOn(*table()).size(), 1u);
}

} // namespace
