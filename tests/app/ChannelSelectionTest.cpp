/*
 * Follows a tap on a channel row to the player it opens and back to the list. SetUp builds the
 * list screen in a navigation stack, lets its view load, and then replaces the list and the banner
 * with the test's own. Tests open a player through tapRow and check its parameters, its address,
 * the place of the banner and the return to the list. The loopback server answers 404 to
 * everything, so no stream plays, and the failure alerts have to be closed along the way.
 */
#include <app/ChannelListController.h>
#include <app/StandardAlert.h>
#include <support/FixedNetworkStatus.h>
#include <support/LoopbackServer.h>
#include <support/NavigationTeardown.h>
#include <support/Screens.h>

#include <foundation/Http.h>
#include <movara/BuildSettings.h>
#include <player/engine/Parameters.h>
#include <player/engine/Player.h>
#include <player/screen/PlayerBars.h>
#include <player/screen/PlayerViewController.h>

#include <ui/Device.h>
#include <ui/NavigationController.h>
#include <ui/Window.h>

#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using movara::Channel;
using movara::ChannelList;
using movara::ChannelListController;
using player::PlayerViewController;
using reachability::NetworkStatus;
using testsupport::settle;

// The list screen, counting the appearances its stack sends it.
class CountingListScreen : public ChannelListController {
public:
    // Passes the same arguments as the other tests of this screen, so the subclass differs from
    // the real one only in its counter.
    CountingListScreen()
        : ChannelListController(QStringLiteral("ChannelListController"), std::nullopt)
    { }
    // Calls the base first, so the screen behaves as it would in the app, and then counts.
    void viewWillAppear(bool animated) override
    {
        ChannelListController::viewWillAppear(animated);
        ++appearances;
    }
    int appearances = 0;
};

// The channel tab in a shown window, its list pointing at streams the loopback server does
// not have (each player then shows its failure alert, which TearDown closes).
class ChannelSelection : public testing::Test {
protected:
    void SetUp() override
    {
        // Set before the window is shown, because the view load already sends a request. The same
        // answer later makes the streams fail.
        server.setAnswer({404, "", "text/plain"});
        screen = std::make_shared<CountingListScreen>();
        auto list = std::make_shared<ChannelList>();
        for (int i = 0; i < 3; ++i) {
            auto channel = std::make_shared<Channel>();
            channel->setChannelName("Channel " + std::to_string(i));
            channel->setChannelUrl(urlOf(i));
            list->push_back(channel);
        }
        navigation = std::make_shared<ui::NavigationController>(screen);
        window = std::make_shared<ui::Window>(QRect(0, 0, 480, 640));
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        settle();
        // The view load has put in the built-in list and a banner of its own; the test's take
        // their place.
        screen->setChannels(list);
        // The test keeps its own reference, so it can still look for this banner after the screen
        // has been given another one or none. The fixed frame of 320 by 50 lets tests check that
        // moving it leaves its size alone.
        banner = std::make_shared<ChannelListController::BannerView>();
        banner->setFrame(QRect(0, 0, 320, 50));
        screen->setBannerView(banner);
        // The table still shows rows of the built-in list at this point. Without the reload, taps
        // would go to cells that do not match the test's channels.
        screen->tableViewChannelList()->reloadData();
        settle();
    }

    // Closes the alerts and takes any player off the stack while the window and the server still
    // exist; the members are destroyed only after this.
    void TearDown() override { testsupport::closeAlertsAndPopToRoot(*navigation); }

    // The address has unescaped spaces in its path and in its query on purpose: the player must
    // receive the channel's text unchanged, so tests compare player->url() with this very string.
    std::string urlOf(int row) const
    {
        return "http://127.0.0.1:" + std::to_string(server.port()) + "/channel " + std::to_string(row)
            + ".m3u8?a=1&b= 2";
    }

    // A real click on the row, then the push's animation run out.
    std::shared_ptr<PlayerViewController> tapRow(int row)
    {
        // The row must have a cell on screen. The check is an EXPECT with its own return because
        // ASSERT cannot be used in a function that returns a value.
        const auto cell = screen->tableViewChannelList()->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0));
        EXPECT_TRUE(cell);
        if (!cell)
            return nullptr;
        testsupport::click(cell->widget());
        // The player is on top of the stack as soon as the click returns, while its view is still
        // moving. Had nothing been pushed, this would be the list's own view at x = 0 and the next
        // check would fail.
        QWidget* incoming = navigation->topViewController()->view()->widget();
        // Animated: the player's view is still sliding in from the right.
        EXPECT_GT(incoming->geometry().x(), 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return incoming->geometry().x() == 0; }));
        settle();
        const auto& stack = navigation->viewControllers();
        // Null if nothing was pushed or if the top screen is not a player, so callers check the
        // result before using it.
        return stack.size() > 1 ? std::dynamic_pointer_cast<PlayerViewController>(stack.back()) : nullptr;
    }

    // Comes first because routed and urlOf need its port, and is therefore destroyed last, after
    // the window and any player that may still be talking to it.
    testsupport::LoopbackServer server;
    // The view load's list request goes to the loopback server too, whose 404 brings in the
    // built-in list.
    foundation::ScopedHttpOptions routed{server.routing(testsupport::hostOf(std::string(settings::kChannelServerUrl)))};
    testsupport::FixedNetworkStatus network{NetworkStatus::ReachableViaWiFi};
    std::shared_ptr<CountingListScreen> screen;
    std::shared_ptr<ChannelListController::BannerView> banner;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
};

TEST_F(ChannelSelection, WithoutInternetATapShowsOnlyTheStandardAlert)
{
    network.set(NetworkStatus::NotReachable);
    // No list at all: the selection must not read it.
    screen->setChannels(nullptr);
    // Calls the delegate method directly. With a null list, any attempt to look up the channel
    // before the reachability check would go through a null pointer.
    screen->tableViewDidSelectRowAtIndexPath(*screen->tableViewChannelList(), ui::IndexPath::forRow(0, 0));
    settle();
    const auto alerts = testsupport::shownAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title(), movara::kStandardAlertTitle);
    EXPECT_EQ(alerts[0]->message(), movara::kStandardAlertMessage);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(ChannelSelection, TheParametersDependOnTheDeviceKind)
{
    struct Case {
        const char* name;
        std::optional<ui::UserInterfaceIdiom> idiom;
        bool deinterlacingSwitch;
    };
    const Case cases[] = {
        {"phone", ui::UserInterfaceIdiom::Phone, true},
        {"tablet", ui::UserInterfaceIdiom::Pad, false},
        {"no kind reported", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must be in force before the tap, because the parameters are chosen while the player is
        // opened. It ends with the pass, so no case sees the device of another.
        const ui::ScopedDeviceIdiom device(c.idiom);
        const auto player = tapRow(1);
        ASSERT_TRUE(player);
        const player::Parameters& parameters = player->parameters();
        // The minimum buffer is there for every kind; the deinterlacing entry is added for the
        // phone and for an unknown kind but not for the tablet. That makes 2, 2 and 1 entries.
        EXPECT_EQ(parameters.size(), c.deinterlacingSwitch ? 2u : 1u);
        EXPECT_EQ(parameters.at(std::string(player::kMinBufferedDurationKey)), player::ParameterValue(5.0));
        const auto deinterlacing = parameters.find(player::kDisableDeinterlacingKey);
        EXPECT_EQ(deinterlacing != parameters.end(), c.deinterlacingSwitch);
        if (deinterlacing != parameters.end()) {
            EXPECT_EQ(deinterlacing->second, player::ParameterValue(true));
        }
        EXPECT_EQ(player->engine()->settings().deinterlacingDisabled, c.deinterlacingSwitch);
        // The maximum of 10 seconds is not among the parameters, whose one or two entries are
        // checked above, so it shows what the engine uses when only the minimum is given.
        EXPECT_EQ(player->engine()->settings().maxBufferedDurationSec, 10.0);
        EXPECT_EQ(player->url(), urlOf(1));
        // The row stays selected.
        EXPECT_EQ(screen->tableViewChannelList()->indexPathForSelectedRow(), ui::IndexPath::forRow(1, 0));
        // Back to the list before the next pass, since tapRow needs the list's cells on screen.
        testsupport::closeAlertsAndPopToRoot(*navigation);
    }
}

TEST_F(ChannelSelection, TheBannerLiesFrontmostOnEachNewPlayerAndNeverOnTheList)
{
    const auto first = tapRow(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_EQ(navigation->viewControllers().front(), screen);
    const auto& view = first->view();
    ASSERT_FALSE(view->subviews().empty());
    // The last subview is drawn on top. The widget check further down asks the same of Qt, where
    // the last child lies frontmost.
    EXPECT_EQ(view->subviews().back(), banner);
    EXPECT_EQ(banner->frame(), QRect(0, 0, 320, 50));
    EXPECT_EQ(banner->widget()->parentWidget(), view->widget());
    EXPECT_EQ(view->widget()->children().back(), banner->widget());
    // It covers the left of the top bar, "Done" included.
    EXPECT_TRUE(banner->frame().contains(first->topBar()->doneButton->geometry().center()));
    EXPECT_FALSE(screen->view()->widget()->isAncestorOf(banner->widget()));

    testsupport::click(first->topBar()->doneButton);
    // The pop is animated, so the stack is polled until only the list is left.
    ASSERT_TRUE(QTest::qWaitFor([&] { return navigation->viewControllers().size() == 1; }));
    EXPECT_EQ(screen->bannerView(), banner);
    const auto second = tapRow(2);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->view()->subviews().back(), banner);
    EXPECT_EQ(banner->superview(), second->view().get());
    EXPECT_EQ(banner->frame(), QRect(0, 0, 320, 50));
    // There is one banner, and it moves. The test still holds the first player, so it can see that
    // adding the banner to the second took it away from the first.
    EXPECT_TRUE(std::find(first->view()->subviews().begin(), first->view()->subviews().end(), banner)
        == first->view()->subviews().end());
}

TEST_F(ChannelSelection, WithoutABannerYetThePlayerOpensAllTheSame)
{
    // Taken away from the screen only; the fixture's pointer stays, so the search below has
    // something to look for.
    screen->setBannerView(nullptr);
    const auto player = tapRow(0);
    ASSERT_TRUE(player);
    EXPECT_EQ(player->url(), urlOf(0));
    EXPECT_TRUE(std::find(player->view()->subviews().begin(), player->view()->subviews().end(), banner)
        == player->view()->subviews().end());
}

TEST_F(ChannelSelection, DoneAndBackBothReturnToTheListWhichAppearsOnceMore)
{
    for (const bool viaDone : {true, false}) {
        SCOPED_TRACE(viaDone);
        const int before = screen->appearances;
        // Weak from the start: the pointer tapRow returns is gone after this line, and the player
        // lives on only through the stack. If anything else held it, the wait for expired() would
        // run out.
        std::weak_ptr<PlayerViewController> player = tapRow(0);
        ASSERT_FALSE(player.expired());
        EXPECT_EQ(navigation->topViewController(), player.lock().get());
        if (viaDone)
            testsupport::click(player.lock()->topBar()->doneButton);
        else
            testsupport::click(navigation->navigationBar()->backButton());
        ASSERT_TRUE(QTest::qWaitFor([&] { return navigation->viewControllers().size() == 1; }));
        settle();
        // Exactly one more appearance for each return. A second one would mean that the stack told
        // the list twice about the same pop.
        EXPECT_EQ(screen->appearances, before + 1);
        // The stack gave the player up, and nothing else keeps it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return player.expired(); }));
        // The failed stream may have left an alert open, which would lie over the list in the next
        // pass.
        testsupport::closeAllAlerts();
    }
}

TEST_F(ChannelSelection, AChannelWithoutAUrlOpensThePlayerWhichSaysItCannotOpenIt)
{
    // Changes the channels inside the list the screen already holds, so no setter call or reload
    // is needed. Row 0 gets no address and row 1 an empty one, and both must reach the player as
    // "".
    screen->channels()->at(0)->setChannelUrl(std::nullopt);
    screen->channels()->at(1)->setChannelUrl(std::string());
    for (const int row : {0, 1}) {
        SCOPED_TRACE(row);
        const auto player = tapRow(row);
        ASSERT_TRUE(player);
        EXPECT_EQ(player->url(), "");
        // The player reports the failure some time after it has opened, so the test waits for the
        // alert, for up to 20 seconds.
        ASSERT_TRUE(QTest::qWaitFor([] { return !testsupport::shownAlerts().empty(); }, 20000));
        EXPECT_EQ(testsupport::shownAlerts().front()->title(), QStringLiteral("Failure"));
        EXPECT_EQ(testsupport::shownAlerts().front()->message(), QStringLiteral("Unable to open file"));
        testsupport::closeAlertsAndPopToRoot(*navigation);
    }
}

} // namespace
