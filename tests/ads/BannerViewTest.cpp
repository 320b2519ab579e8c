// The banner ad view against an OpenRTB responder on 127.0.0.1.
#include <ads/AdFixtures.h>
#include <ads/BannerView.h>
#include <ads/NetworkAdService.h>

#include <support/FixedNetworkStatus.h>
#include <support/RecordingUrlOpener.h>
#include <support/Screens.h>

#include <ui/ViewController.h>
#include <ui/Window.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QToolButton>

#include <optional>

#include <gtest/gtest.h>

namespace {

using adtest::RecordingServer;
using adtest::waitUntil;
using reachability::NetworkStatus;

// A delegate that answers every notification and records them.
class FullDelegate : public ads::BannerViewReceiveListener,
                     public ads::BannerViewFailureListener,
                     public ads::BannerViewPresentListener,
                     public ads::BannerViewWillDismissListener,
                     public ads::BannerViewDidDismissListener,
                     public ads::BannerViewLeaveListener {
public:
    // Entries stay in arrival order, so a test can compare the whole list and catch a missing,
    // extra or misplaced notification.
    QStringList heard;
    void adViewDidReceiveAd(ads::BannerView&) override { heard << QStringLiteral("received"); }
    void adViewDidFailToReceiveAdWithError(ads::BannerView&, const ads::AdError& error) override
    {
        // The code goes into the text so that causes can be told apart: an auction without a bid
        // gives "failed 1", a load without a root view controller "failed 3".
        heard << QStringLiteral("failed %1").arg(error.code);
    }
    void adViewWillPresentScreen(ads::BannerView&) override { heard << QStringLiteral("will present"); }
    void adViewWillDismissScreen(ads::BannerView&) override { heard << QStringLiteral("will dismiss"); }
    void adViewDidDismissScreen(ads::BannerView&) override { heard << QStringLiteral("did dismiss"); }
    void adViewWillLeaveApplication(ads::BannerView&) override { heard << QStringLiteral("will leave"); }
};

// Answers only the two dismiss notifications, as the channel list screen does.
class DismissOnlyDelegate : public ads::BannerViewWillDismissListener, public ads::BannerViewDidDismissListener {
public:
    // Both notifications add to the same counter, so one closed full-screen ad counts 2. The order
    // of the two is not kept here.
    int dismissals = 0;
    void adViewWillDismissScreen(ads::BannerView&) override { ++dismissals; }
    void adViewDidDismissScreen(ads::BannerView&) override { ++dismissals; }
};

// Each test gets a visible 390x700 window whose root view is painted blue, and a server set up to
// serve a green ad. One pixel therefore tells whether the ad is drawn (green) or the banner lets
// its parent through (blue).
class Banner : public testing::Test {
protected:
    void SetUp() override
    {
        adtest::serveAds(server, Qt::green);
        root = std::make_shared<ui::ViewController>();
        window = std::make_shared<ui::Window>(QRect(0, 0, 390, 700));
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        root->view()->widget()->setAutoFillBackground(true);
        QPalette palette = root->view()->widget()->palette();
        palette.setColor(QPalette::Window, Qt::blue);
        root->view()->widget()->setPalette(palette);
        testsupport::settle();
        // Comes last because the settings are derived from the server, which has to be serving ads
        // before a banner can load from it.
        startService(adtest::settingsFor(server));
    }

    // Puts a service of these settings in force in place of the one before.
    void startService(const ads::AdSettings& settings)
    {
        // The scope was built from the service now in place, and emplace destroys that service
        // before it makes the new one. The scope has to go first, or it would outlive what it
        // refers to.
        scope.reset();
        service.emplace(settings);
        scope.emplace(*service);
    }

    std::shared_ptr<ads::BannerView> loadedBanner(std::shared_ptr<ads::BannerViewDelegate> delegate)
    {
        // The order matters: loadRequest refuses a banner without a root view controller, so that
        // is set before the load. The delegate is also in place by then, to hear the outcome, and
        // the banner is already in the visible view when its image arrives.
        auto banner = std::make_shared<ads::BannerView>(ads::kAdSizeBanner);
        banner->setAdUnitID(QStringLiteral("a0123456789abcd"));
        banner->setRootViewController(root);
        banner->setDelegate(delegate);
        root->view()->addSubview(banner);
        banner->loadRequest(ads::AdRequest::request());
        return banner;
    }

    // Grabs the window and not the banner, so the point is in window coordinates and a transparent
    // banner yields the colour of the view behind it.
    QColor shownAt(const QPoint& point) const { return window->widget()->grab().toImage().pixelColor(point); }

    // Members are destroyed in reverse order, so the server, declared first, outlives the service
    // and the views that may still talk to it.
    RecordingServer server;
    testsupport::FixedNetworkStatus network{NetworkStatus::ReachableViaWiFi};
    testsupport::RecordingUrlOpener opener;
    std::shared_ptr<ui::ViewController> root;
    std::shared_ptr<ui::Window> window;
    std::optional<ads::NetworkAdService> service;
    // Declared after the service so that it is destroyed before it, the same order startService
    // keeps.
    std::optional<ads::ScopedAdService> scope;
};

TEST_F(Banner, IsAStandardSizeViewAtItsParentsOrigin)
{
    ads::BannerView banner(ads::kAdSizeBanner);
    EXPECT_EQ(banner.frame(), QRect(0, 0, 320, 50));
}

TEST_F(Banner, ShowsTheServedImageAndAsksForItsAdUnit)
{
    auto delegate = std::make_shared<FullDelegate>();
    auto banner = loadedBanner(delegate);
    ASSERT_TRUE(waitUntil([&] { return !delegate->heard.isEmpty(); }));
    // Compares the whole list: one load gives one "received" and no failure beside it.
    EXPECT_EQ(delegate->heard, QStringList{QStringLiteral("received")});
    EXPECT_FALSE(banner->adImage().isNull());
    testsupport::settle();
    // The banner covers y 0 to 49. The point at y 25 is its middle and shows the ad; y 80 lies
    // below it and shows the root view.
    EXPECT_EQ(shownAt(QPoint(160, 25)), QColor(Qt::green));
    EXPECT_EQ(shownAt(QPoint(160, 80)), QColor(Qt::blue));

    const auto bids = server.requestsTo(adtest::kAuctionPath);
    // An assertion that stops the test, since bids[0] is read next. It also proves that one load
    // makes one auction.
    ASSERT_EQ(bids.size(), 1u);
    const QJsonObject imp = QJsonDocument::fromJson(QByteArray::fromStdString(bids[0].body))
                                .object()
                                .value(QStringLiteral("imp"))
                                .toArray()[0]
                                .toObject();
    EXPECT_EQ(imp.value(QStringLiteral("tagid")).toString(), QStringLiteral("a0123456789abcd"));
    // toInt() gives 0 for a missing value, so this holds whether the request sends 0 or leaves the
    // field out.
    EXPECT_EQ(imp.value(QStringLiteral("instl")).toInt(), 0);
    EXPECT_EQ(imp.value(QStringLiteral("banner")).toObject().value(QStringLiteral("w")).toInt(), 320);
    EXPECT_EQ(imp.value(QStringLiteral("banner")).toObject().value(QStringLiteral("h")).toInt(), 50);
    // Shown on a visible view: the notices go out.
    ASSERT_TRUE(waitUntil([&] { return !server.requestsTo(adtest::kBillPath).empty(); }));
    // Read without a wait: once the billing notice is in, the win notice must have arrived too,
    // and just once.
    EXPECT_EQ(server.requestsTo(adtest::kWinPath).size(), 1u);
}

TEST_F(Banner, SendsTheNoticesOnceWhenTheAdIsFirstOnScreen)
{
    // Built by hand because loadedBanner puts the banner into the visible view before loading,
    // which would send the notices at once.
    auto banner = std::make_shared<ads::BannerView>(ads::kAdSizeBanner);
    banner->setAdUnitID(QStringLiteral("a0123456789abcd"));
    banner->setRootViewController(root);
    banner->loadRequest(ads::AdRequest::request());
    ASSERT_TRUE(waitUntil([&] { return !banner->adImage().isNull(); }));
    // Loaded in no window: no one has seen it.
    EXPECT_FALSE(waitUntil([&] { return !server.requestsTo(adtest::kWinPath).empty(); }, 300));

    // Nothing is loaded again here. Entering the visible window is what releases the notices of
    // the ad already held.
    root->view()->addSubview(banner);
    ASSERT_TRUE(waitUntil([&] { return !server.requestsTo(adtest::kBillPath).empty(); }));

    // On show again, the same ad is not billed again.
    banner->removeFromSuperview();
    testsupport::settle();
    root->view()->addSubview(banner);
    // A false result means the 300 ms ran out without a second win notice. The billing count is
    // read only after that wait, so a late repeat would show up in it.
    EXPECT_FALSE(waitUntil([&] { return server.requestsTo(adtest::kWinPath).size() > 1; }, 300));
    EXPECT_EQ(server.requestsTo(adtest::kBillPath).size(), 1u);
}

TEST_F(Banner, StaysTransparentWithoutAnAd)
{
    // Replaced before loadedBanner, which starts the load, so that the first auction already gets
    // the empty answer.
    server.setHandler([](const adtest::RecordedRequest&) { return testsupport::Answer{204, {}, "text/plain"}; });
    auto delegate = std::make_shared<FullDelegate>();
    auto banner = loadedBanner(delegate);
    ASSERT_TRUE(waitUntil([&] { return !delegate->heard.isEmpty(); }));
    EXPECT_EQ(delegate->heard, QStringList{QStringLiteral("failed 1")});
    EXPECT_TRUE(banner->adImage().isNull());
    testsupport::settle();
    EXPECT_EQ(shownAt(QPoint(160, 25)), QColor(Qt::blue));
}

TEST_F(Banner, LoadingWithoutRootViewControllerIsRefused)
{
    auto delegate = std::make_shared<FullDelegate>();
    ads::BannerView banner(ads::kAdSizeBanner);
    banner.setDelegate(delegate);
    banner.loadRequest(ads::AdRequest::request());
    // Checked with no wait in between: the refusal is reported from inside loadRequest, not later
    // from the event loop.
    EXPECT_EQ(delegate->heard, QStringList{QStringLiteral("failed 3")});

    // A delegate that does not answer load failures hears nothing, and nothing is asked.
    auto quiet = std::make_shared<DismissOnlyDelegate>();
    banner.setDelegate(quiet);
    banner.loadRequest(ads::AdRequest::request());
    EXPECT_EQ(quiet->dismissals, 0);
    // Looks at requests to every path, so it covers both refused loads above.
    EXPECT_FALSE(waitUntil([&] { return !server.requests().empty(); }, 200));
}

TEST_F(Banner, ATapShowsTheAdFullScreenAndClosingItSendsBothDismissals)
{
    auto delegate = std::make_shared<FullDelegate>();
    auto banner = loadedBanner(delegate);
    ASSERT_TRUE(waitUntil([&] { return !banner->adImage().isNull(); }));
    // Drops the "received" of the load, so that the list below holds only what the tap causes.
    delegate->heard.clear();

    testsupport::click(banner->widget());
    // Valid only while the ad is open. After the close button is clicked the banner returns null,
    // so this pointer must not be used beyond that point.
    ads::AdOverlay* fullScreen = banner->fullScreenAd();
    ASSERT_NE(fullScreen, nullptr);
    // The overlay is a child of the window, not of the 320x50 banner, which would clip it.
    EXPECT_EQ(fullScreen->parentWidget(), window->widget());
    EXPECT_EQ(delegate->heard, QStringList{QStringLiteral("will present")});

    // The click is aimed at the middle of the image itself, as the overlay may be larger than the
    // image. The recording opener takes the link, so no browser starts.
    testsupport::click(fullScreen, fullScreen->imageRect().center());
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], QUrl(QString::fromStdString(adtest::kClickUrl)));

    testsupport::click(fullScreen->closeButton());
    EXPECT_EQ(banner->fullScreenAd(), nullptr);
    // Following the link does not close the ad: "will leave" comes first, and both dismissals only
    // after the close button.
    EXPECT_EQ(delegate->heard,
        (QStringList{QStringLiteral("will present"), QStringLiteral("will leave"), QStringLiteral("will dismiss"),
            QStringLiteral("did dismiss")}));

    // A delegate answering only the dismissals hears those two.
    auto quiet = std::make_shared<DismissOnlyDelegate>();
    // The loaded ad can be opened again without a new request, so only the delegate changes. Will
    // dismiss plus did dismiss make the 2 expected below.
    banner->setDelegate(quiet);
    testsupport::click(banner->widget());
    ASSERT_NE(banner->fullScreenAd(), nullptr);
    testsupport::click(banner->fullScreenAd()->closeButton());
    EXPECT_EQ(quiet->dismissals, 2);

    // With the root screen covered (its view in no window), the banner's own window serves.
    auto covered = std::make_shared<ui::ViewController>();
    banner->setRootViewController(covered);
    testsupport::click(banner->widget());
    ASSERT_NE(banner->fullScreenAd(), nullptr);
    EXPECT_EQ(banner->fullScreenAd()->parentWidget(), window->widget());
    // Looking for a window must not create the covered controller's view as a side effect.
    EXPECT_FALSE(covered->isViewLoaded());
}

TEST_F(Banner, RefreshesOnItsOwnTimerWhileOnShow)
{
    ads::AdSettings settings = adtest::settingsFor(server);
    settings.bannerRefreshInterval = std::chrono::milliseconds(150);
    // The fixture has already started a service, so this one has to take its place before the
    // banner is made and loads.
    startService(settings);
    auto banner = loadedBanner(std::make_shared<FullDelegate>());
    // Three auctions are the first load and two refreshes, so the timer must go on after its first
    // shot.
    ASSERT_TRUE(waitUntil([&] { return server.requestsTo(adtest::kAuctionPath).size() >= 3; }));

    // Off screen it asks for nothing more.
    banner->removeFromSuperview();
    testsupport::settle();
    // One more request than this is allowed, since a refresh may have been under way when the
    // banner left. At 150 ms a running timer would make about three in the 500 ms watched.
    const std::size_t asked = server.requestsTo(adtest::kAuctionPath).size();
    EXPECT_FALSE(waitUntil([&] { return server.requestsTo(adtest::kAuctionPath).size() > asked + 1; }, 500));
}

TEST_F(Banner, AFailedRefreshLeavesTheAdOnShow)
{
    ads::AdSettings settings = adtest::settingsFor(server);
    settings.bannerRefreshInterval = std::chrono::milliseconds(100);
    startService(settings);
    auto delegate = std::make_shared<FullDelegate>();
    auto banner = loadedBanner(delegate);
    // Uses contains and not equality, because at 100 ms further refreshes may already have added
    // their own "received".
    ASSERT_TRUE(waitUntil([&] { return delegate->heard.contains(QStringLiteral("received")); }));

    // Switched only after an ad has arrived, so that the failure meets a banner with something to
    // keep. The same 204 on a first load leaves it transparent.
    server.setHandler([](const adtest::RecordedRequest&) { return testsupport::Answer{204, {}, "text/plain"}; });
    ASSERT_TRUE(waitUntil([&] { return delegate->heard.contains(QStringLiteral("failed 1")); }));
    EXPECT_FALSE(banner->adImage().isNull());
    testsupport::settle();
    EXPECT_EQ(shownAt(QPoint(160, 25)), QColor(Qt::green));
}

} // namespace
