/*
 * Runs the app's launch through AppDelegate and checks what it builds: the window, the tab bar
 * with its two tabs, and the order of the ad service calls. Launch::launch() makes a new delegate,
 * calls its launch method directly and lets the service double watch it meanwhile. The double
 * records its calls and whether the window was visible when the session began. Other tests send
 * the launched app through application notifications, or release the delegate to check that the
 * window and the tabs go with it.
 */
#include <app/AboutController.h>
#include <app/AppDelegate.h>
#include <app/ChannelListController.h>
#include <support/FixedNetworkStatus.h>
#include <support/RecordingAdService.h>
#include <support/Screens.h>

#include <movara/BuildSettings.h>

#include <ui/Application.h>
#include <ui/NavigationController.h>
#include <ui/Screen.h>
#include <ui/TabBarController.h>
#include <ui/TabBarItem.h>
#include <ui/Window.h>

#include <QDir>
#include <QRegularExpression>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using movara::AppDelegate;
using reachability::NetworkStatus;
using testsupport::settle;

// Records, beside the calls, whether the window was already on show when the session started.
class LaunchWatchingAdService : public testsupport::RecordingAdService {
public:
    void startSession(const QString& analyticsKey) override
    {
        // Read at the moment of the call, before the base class records it. The null checks cover
        // a session started with no delegate being watched or with no window yet; both count as
        // not shown.
        windowShownAtSessionStart = watched && watched->window() && watched->window()->isVisible();
        RecordingAdService::startSession(analyticsKey);
    }

    // A strong reference, so launch() clears it when the launch is over; otherwise the service
    // would keep the delegate alive after the test resets its own.
    std::shared_ptr<AppDelegate> watched;
    bool windowShownAtSessionStart = false;
};

// A launch as the main loop makes it, without internet so that no screen goes to the network.
class Launch : public testing::Test {
protected:
    void TearDown() override
    {
        testsupport::closeAllAlerts();
        delegate.reset();
        settle();
    }

    bool launch(const QVariantMap& options = {})
    {
        // Assigning releases the delegate of an earlier launch, so a test may call this
        // repeatedly.
        delegate = std::make_shared<AppDelegate>();
        service.watched = delegate;
        const bool answer
            = delegate->applicationDidFinishLaunchingWithOptions(ui::Application::sharedApplication(), options);
        service.watched.reset();
        settle();
        return answer;
    }

    // Declared ahead of the delegate, so network and service are in place before a launch and
    // outlast the delegate on destruction.
    testsupport::FixedNetworkStatus network{NetworkStatus::NotReachable};
    LaunchWatchingAdService service;
    std::shared_ptr<AppDelegate> delegate;
};

// The channel list screen comes into view inside the launch and makes ad calls of its own; these
// are the launch's.
QStringList launchCalls(const QStringList& calls)
{
    // Keeps entries that begin with "session " and those that are exactly "init"; "initial" or
    // "show" would be left out.
    return calls.filter(QRegularExpression(QStringLiteral("^(session |init$)")));
}

// Passes the length, so the conversion does not depend on a terminating null.
const QString kAnalyticsKey
    = QString::fromUtf8(settings::kAnalyticsKey.data(), static_cast<qsizetype>(settings::kAnalyticsKey.size()));

TEST_F(Launch, StartsTheSessionAfterShowingTheWindowThenGivesTheInterstitialsTheTabBar)
{
    ASSERT_TRUE(launch());
    EXPECT_EQ(
        launchCalls(service.calls), (QStringList{QStringLiteral("session ") + kAnalyticsKey, QStringLiteral("init")}));
    EXPECT_TRUE(service.windowShownAtSessionStart);
    ASSERT_NE(delegate->tabBarController(), nullptr);
    // The service double holds the root weakly, hence the lock().
    EXPECT_EQ(service.interstitialRoot.lock(), delegate->tabBarController());
    EXPECT_EQ(delegate->window()->rootViewController(), delegate->tabBarController());
    EXPECT_EQ(delegate->window()->frame().size(), ui::Screen::mainScreen().bounds().size());
}

TEST_F(Launch, TheShellHasTheChannelTabInABlackNavigationStackThenTheAboutTab)
{
    ASSERT_TRUE(launch());
    const std::shared_ptr<ui::TabBarController>& tabs = delegate->tabBarController();
    ASSERT_EQ(tabs->viewControllers().size(), 2u);
    EXPECT_EQ(tabs->selectedIndex(), 0);

    auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(tabs->viewControllers()[0]);
    ASSERT_NE(navigation, nullptr);
    ASSERT_EQ(navigation->viewControllers().size(), 1u);
    auto channels = std::dynamic_pointer_cast<movara::ChannelListController>(navigation->viewControllers()[0]);
    ASSERT_NE(channels, nullptr);
    EXPECT_EQ(navigation->navigationBar()->barStyle(), ui::BarStyle::Black);
    EXPECT_TRUE(channels->isViewShown());
    EXPECT_EQ(channels->navigationController(), navigation.get());
    EXPECT_EQ(channels->tabBarController(), tabs.get());

    auto about = std::dynamic_pointer_cast<movara::AboutController>(tabs->viewControllers()[1]);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->navigationController(), nullptr);
    // The second tab's view is not built until the tab is chosen, which the click below does.
    EXPECT_FALSE(about->isViewLoaded());

    // Each tab shows its screen's own item: the stack's tab shows the list screen's.
    EXPECT_EQ(navigation->tabBarItem(), channels->tabBarItem());
    EXPECT_EQ(tabs->tabButton(0)->text(), QStringLiteral("Channels"));
    EXPECT_FALSE(tabs->tabButton(0)->icon().isNull());
    EXPECT_EQ(tabs->tabButton(1)->text(), QStringLiteral("info"));
    EXPECT_FALSE(tabs->tabButton(1)->icon().isNull());
    EXPECT_TRUE(tabs->tabButton(0)->isChecked());

    // The About tab, once chosen, has no navigation bar of its own.
    testsupport::click(tabs->tabButton(1));
    EXPECT_TRUE(about->isViewShown());
    EXPECT_FALSE(navigation->isViewShown());
    // A navigation bar above the view would give it a top greater than 0.
    EXPECT_EQ(about->view()->widget()->geometry().top(), 0);
}

TEST_F(Launch, ScreenshotsOfBothTabs)
{
    ASSERT_TRUE(launch());
    testsupport::closeAllAlerts();
    const QString directory = QStringLiteral(MOVARA_ARTIFACT_DIR);
    QDir().mkpath(directory);
    ASSERT_TRUE(delegate->window()->widget()->grab().save(directory + QStringLiteral("/shell-channels.png")));
    testsupport::click(delegate->tabBarController()->tabButton(1));
    ASSERT_TRUE(delegate->window()->widget()->grab().save(directory + QStringLiteral("/shell-about.png")));
}

TEST_F(Launch, LaunchOptionsChangeNothing)
{
    const std::vector<QVariantMap> options{
        {},
        {{QStringLiteral("url"), QUrl(QStringLiteral("https://play.google.com/"))}},
        {{QStringLiteral("remoteNotification"), QVariantMap{{QStringLiteral("alert"), QStringLiteral("hello")}}}},
    };
    for (const QVariantMap& option : options) {
        // One service serves the three launches, so its list is emptied to leave each launch's own
        // two calls, the session and init.
        service.calls.clear();
        ASSERT_TRUE(launch(option)) << option.size();
        EXPECT_EQ(launchCalls(service.calls).size(), 2);
        ASSERT_EQ(delegate->tabBarController()->viewControllers().size(), 2u);
        EXPECT_EQ(delegate->tabBarController()->selectedIndex(), 0);
        EXPECT_TRUE(delegate->window()->isVisible());
    }
}

TEST_F(Launch, LeavingAndComingBackChangesNothing)
{
    ASSERT_TRUE(launch());
    ui::Application& application = ui::Application::sharedApplication();
    // launch() calls the delegate directly without registering it, so this line is what lets the
    // posted changes reach it.
    application.setDelegate(delegate);
    const auto tabs = delegate->tabBarController();
    const auto window = delegate->window();
    const auto channelView = tabs->viewControllers()[0]->view();
    // Clears the launch's own calls, so that the empty list at the end speaks for the four changes
    // alone.
    service.calls.clear();

    for (const ui::ApplicationNotification change :
        {ui::ApplicationNotification::WillResignActive, ui::ApplicationNotification::DidEnterBackground,
            ui::ApplicationNotification::WillEnterForeground, ui::ApplicationNotification::DidBecomeActive})
        application.post(change);
    settle();
    application.setDelegate(nullptr);

    EXPECT_EQ(delegate->tabBarController(), tabs);
    EXPECT_EQ(delegate->window(), window);
    EXPECT_EQ(tabs->viewControllers()[0]->view(), channelView);
    EXPECT_TRUE(service.calls.empty());
}

TEST_F(Launch, TheDelegateGoingTakesTheWindowAndTheShellWithIt)
{
    ASSERT_TRUE(launch());
    // Weak pointers, so that the test itself keeps nothing alive. The one named channels is the
    // first tab's controller, which is the navigation stack.
    const std::weak_ptr<ui::Window> window = delegate->window();
    const std::weak_ptr<ui::TabBarController> tabs = delegate->tabBarController();
    const std::weak_ptr<ui::ViewController> channels = tabs.lock()->viewControllers()[0];
    testsupport::closeAllAlerts();
    delegate.reset();
    settle();
    EXPECT_TRUE(window.expired());
    EXPECT_TRUE(tabs.expired());
    EXPECT_TRUE(channels.expired());
}

// Setting a member to the object it already holds could destroy that object if the old reference
// were dropped before the new one was taken.
TEST(AppDelegateTest, StoringTheObjectAlreadyHeldKeepsItAlive)
{
    AppDelegate delegate;
    std::weak_ptr<ui::Window> window;
    std::weak_ptr<ui::TabBarController> tabs;
    {
        auto madeWindow = std::make_shared<ui::Window>(QRect(0, 0, 320, 480));
        auto madeTabs = std::make_shared<ui::TabBarController>();
        window = madeWindow;
        tabs = madeTabs;
        delegate.setWindow(madeWindow);
        delegate.setTabBarController(madeTabs);
    }
    delegate.setWindow(delegate.window());
    delegate.setTabBarController(delegate.tabBarController());
    ASSERT_FALSE(window.expired());
    ASSERT_FALSE(tabs.expired());
    // One owner each, the delegate: the locals ended with the block, and setting again added no
    // lasting reference.
    EXPECT_EQ(window.use_count(), 1);
    EXPECT_EQ(tabs.use_count(), 1);

    // Replacing gives the old one up.
    delegate.setWindow(std::make_shared<ui::Window>(QRect(0, 0, 320, 480)));
    EXPECT_TRUE(window.expired());
}

} // namespace
