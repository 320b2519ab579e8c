// The interstitial ad service against an OpenRTB responder on 127.0.0.1.
#include <ads/AdFixtures.h>
#include <ads/AdOverlay.h>
#include <ads/NetworkAdService.h>

#include <support/FixedNetworkStatus.h>
#include <support/LoopbackServer.h>
#include <support/RecordingUrlOpener.h>
#include <support/Screens.h>

#include <app/ChannelListController.h>
#include <app/StandardAlert.h>
#include <ui/Screen.h>
#include <ui/ViewController.h>
#include <ui/Window.h>

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QToolButton>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

using adtest::RecordingDelegate;
using adtest::RecordingServer;
using adtest::waitUntil;
using reachability::NetworkStatus;

const QString kShown = QStringLiteral("INTERSTITAL_MAIN_VC");
const QString kOther = QStringLiteral("INTERSTITIAL_MAIN_VC");

// Unreadable text becomes an empty object, so later lookups give default values and the
// expectations fail instead of crashing.
QJsonObject jsonOf(const std::string& text)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

// Gives each test a server with an image ad and a visible window whose root is a plain screen. A
// service made in a test body is destroyed before these members, so the server and delegate
// outlive it. The network status and the opener are passed to no service, yet tests steer and
// observe the service through them, so they must stay even though the fixture never reads them.
class Interstitials : public testing::Test {
protected:
    void SetUp() override
    {
        adtest::serveAds(server);
        root = std::make_shared<ui::ViewController>();
        window = std::make_shared<ui::Window>(QRect(0, 0, 390, 700));
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        testsupport::settle();
    }
    // Also runs after a failed assertion, so an alert left open cannot keep ads from showing in
    // the next test.
    void TearDown() override { testsupport::closeAllAlerts(); }

    // A service of these settings, initialised, with the delegate.
    std::unique_ptr<ads::NetworkAdService> readyService(const ads::AdSettings& settings)
    {
        // Initialising comes first, so the delegate is set directly and not held back as an early
        // call.
        auto service = std::make_unique<ads::NetworkAdService>(settings);
        service->initializeInterstitials(root);
        service->setDelegate(delegate);
        return service;
    }

    RecordingServer server;
    testsupport::FixedNetworkStatus network{NetworkStatus::ReachableViaWiFi};
    testsupport::RecordingUrlOpener opener;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    std::shared_ptr<ui::ViewController> root;
    std::shared_ptr<ui::Window> window;
};

// The fetch only starts the work: straight after it nothing has been heard and nothing is ready.
// The arrival comes while waitUntil runs the main loop, and readiness belongs to the one space
// that was fetched.
TEST_F(Interstitials, AnImageBidBecomesReadyAndArrivesAfterItsRequestCarriedTheFields)
{
    auto service = readyService(adtest::settingsFor(server));
    service->fetchAd(kShown, QRect(0, 20, 390, 600), 3);
    EXPECT_TRUE(delegate->heard.isEmpty());
    EXPECT_FALSE(service->isAdReady(kShown));

    ASSERT_TRUE(waitUntil([&] { return !delegate->heard.isEmpty(); }));
    EXPECT_EQ(delegate->heard, QStringList{QStringLiteral("arrived INTERSTITAL_MAIN_VC")});
    EXPECT_TRUE(service->isAdReady(kShown));
    EXPECT_FALSE(service->isAdReady(kOther));

    const auto bids = server.requestsTo(adtest::kAuctionPath);
    // An assertion that stops the test, because bids[0] is read next.
    ASSERT_EQ(bids.size(), 1u);
    EXPECT_EQ(bids[0].method, "POST");
    EXPECT_EQ(bids[0].contentType, "application/json");
    EXPECT_EQ(bids[0].openRtbVersion, "2.5");
    const QJsonObject request = jsonOf(bids[0].body);
    EXPECT_FALSE(request.value(QStringLiteral("id")).toString().isEmpty());
    const QJsonArray imps = request.value(QStringLiteral("imp")).toArray();
    ASSERT_EQ(imps.size(), 1);
    const QJsonObject imp = imps[0].toObject();
    EXPECT_EQ(imp.value(QStringLiteral("tagid")).toString(), kShown);
    EXPECT_EQ(imp.value(QStringLiteral("instl")).toInt(), 1);
    // The banner takes its size from the fetch rectangle, 390 by 600; the rectangle's top offset
    // of 20 plays no part in it.
    EXPECT_EQ(imp.value(QStringLiteral("banner")).toObject().value(QStringLiteral("w")).toInt(), 390);
    EXPECT_EQ(imp.value(QStringLiteral("banner")).toObject().value(QStringLiteral("h")).toInt(), 600);
    EXPECT_EQ(imp.value(QStringLiteral("ext")).toObject().value(QStringLiteral("placement")).toInt(), 3);
    const QJsonObject device = request.value(QStringLiteral("device")).toObject();
    // The device size is that of the whole screen, not of the window or the ad.
    const QSize screen = ui::Screen::mainScreen().bounds().size();
    EXPECT_EQ(device.value(QStringLiteral("w")).toInt(), screen.width());
    EXPECT_EQ(device.value(QStringLiteral("h")).toInt(), screen.height());
    const QJsonObject app = request.value(QStringLiteral("app")).toObject();
    EXPECT_EQ(app.value(QStringLiteral("bundle")).toString(), QStringLiteral("movara-tv"));
    EXPECT_EQ(app.value(QStringLiteral("ver")).toString(), QStringLiteral("1.3"));
    // The image was fetched before the ad counted as ready; no notice before it is shown.
    EXPECT_EQ(server.requestsTo(adtest::kImagePath).size(), 1u);
    EXPECT_TRUE(server.requestsTo(adtest::kWinPath).empty());

    // A later fetch finds the ad still waiting: told again, later, with no new request.
    delegate->heard.clear();
    service->fetchAd(kShown, QRect(0, 20, 390, 600), 3);
    EXPECT_TRUE(delegate->heard.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !delegate->heard.isEmpty(); }));
    EXPECT_EQ(server.requestsTo(adtest::kAuctionPath).size(), 1u);
}

// Follows one ad from ready to shown, clicked and removed. Two refusals come first: a space with
// no ad, and a view that is in no window. The second must leave the ad ready, since it is shown
// afterwards.
TEST_F(Interstitials, DisplayShowsTheAdOverTheWindowSendsTheNoticesAndOpensTheLinkOnAClick)
{
    auto service = readyService(adtest::settingsFor(server));
    service->fetchAd(kShown, root->view()->frame(), 3);
    ASSERT_TRUE(waitUntil([&] { return service->isAdReady(kShown); }));

    service->displayAd(kOther, *root->view());
    EXPECT_EQ(service->adOnShow(kOther), nullptr);
    const auto outside = std::make_shared<ui::View>();
    service->displayAd(kShown, *outside);
    EXPECT_EQ(service->adOnShow(kShown), nullptr);
    EXPECT_TRUE(service->isAdReady(kShown));
    service->displayAd(kShown, *root->view());
    ads::AdOverlay* overlay = service->adOnShow(kShown);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->parentWidget(), window->widget());
    EXPECT_EQ(overlay->geometry(), window->widget()->rect());
    // Showing uses the ad up, so the space is no longer ready although its ad is on show.
    EXPECT_FALSE(service->isAdReady(kShown));
    // Waits for the billing notice and then reads the win notice too, so the win notice must have
    // been recorded by then.
    ASSERT_TRUE(waitUntil([&] { return !server.requestsTo(adtest::kBillPath).empty(); }));
    // The macros are filled from the bid in bidResponseFor: its price of 1.5 gives price=1.5 and
    // its impid of 1 gives imp=1.
    EXPECT_EQ(server.requestsTo(adtest::kWinPath).at(0).query, "price=1.5");
    EXPECT_EQ(server.requestsTo(adtest::kBillPath).at(0).query, "imp=1");

    testsupport::settle();
    QDir().mkpath(QStringLiteral(MOVARA_ARTIFACT_DIR));
    // The overlay is a child of the window's widget, so grabbing the window captures the ad as
    // well.
    EXPECT_TRUE(window->widget()->grab().save(QStringLiteral(MOVARA_ARTIFACT_DIR "/interstitial.png")));

    testsupport::click(overlay, overlay->imageRect().center());
    // The recording opener keeps the address, so the test can compare it with the link around the
    // image.
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], QUrl(QString::fromStdString(adtest::kClickUrl)));

    // Removing the other space leaves it; removing its own takes it away.
    service->removeAd(kOther);
    EXPECT_NE(service->adOnShow(kShown), nullptr);
    service->removeAd(kShown);
    EXPECT_EQ(service->adOnShow(kShown), nullptr);
}

TEST_F(Interstitials, TheAdOnShowFollowsTheWindowsSizeWithItsCloseControlTopRight)
{
    auto service = readyService(adtest::settingsFor(server));
    service->fetchAd(kShown, root->view()->frame(), 3);
    ASSERT_TRUE(waitUntil([&] { return service->isAdReady(kShown); }));
    service->displayAd(kShown, *root->view());
    ads::AdOverlay* overlay = service->adOnShow(kShown);
    ASSERT_NE(overlay, nullptr);

    // The close control keeps its distance from the top right corner as the window changes.
    const auto cornerGap = [&] {
        // QRect::right() is x + width - 1. A control at x 340 and 40 wide in an overlay 390 wide
        // has its right at 379, a gap of 11; in one 700 wide it must sit at x 650 to give 11
        // again. The constant one pixel does not matter, as only equality is checked.
        const QRect control = overlay->closeButton()->geometry();
        return QPoint(overlay->width() - control.right(), control.top());
    };
    // Lets the layout finish, so the first gap is measured on final positions.
    testsupport::settle();
    const QPoint gap = cornerGap();
    EXPECT_TRUE(overlay->rect().contains(overlay->closeButton()->geometry()));
    window->widget()->resize(700, 500);
    ASSERT_TRUE(waitUntil([&] { return overlay->geometry() == window->widget()->rect(); }));
    EXPECT_EQ(overlay->size(), QSize(700, 500));
    EXPECT_EQ(cornerGap(), gap);
}

// A refused display must not cost the ad: both under an alert and behind an ad on show, it stays
// ready for a later call.
TEST_F(Interstitials, NothingIsShownWhileAnAlertIsUpOrAnAdOfTheSpaceIsOnShow)
{
    auto service = readyService(adtest::settingsFor(server));
    service->fetchAd(kShown, root->view()->frame(), 3);
    ASSERT_TRUE(waitUntil([&] { return service->isAdReady(kShown); }));
    movara::showStandardAlert({});
    service->displayAd(kShown, *root->view());
    EXPECT_EQ(service->adOnShow(kShown), nullptr);
    EXPECT_TRUE(service->isAdReady(kShown));
    testsupport::closeAllAlerts();

    service->displayAd(kShown, *root->view());
    ads::AdOverlay* first = service->adOnShow(kShown);
    ASSERT_NE(first, nullptr);
    // A space can have one ad on show and the next one ready; fetching does not disturb the
    // overlay.
    service->fetchAd(kShown, root->view()->frame(), 3);
    ASSERT_TRUE(waitUntil([&] { return service->isAdReady(kShown); }));
    service->displayAd(kShown, *root->view());
    // Comparing with the first pointer shows that the overlay was neither replaced nor rebuilt.
    EXPECT_EQ(service->adOnShow(kShown), first);
    EXPECT_TRUE(service->isAdReady(kShown));

    // The close control ends it; then the next ad may be shown.
    testsupport::click(first->closeButton());
    // The space is free as soon as the click returns, without waiting. The pointer in first is not
    // used after this.
    EXPECT_EQ(service->adOnShow(kShown), nullptr);
    service->displayAd(kShown, *root->view());
    EXPECT_NE(service->adOnShow(kShown), nullptr);
}

// One answer that must not become an ad. The body is a function of the request id because most
// cases echo it, so that they fail for their own reason and not for a mismatched id. The name
// becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct NoFillCase {
    const char* name;
    int status;
    std::function<std::string(const std::string& requestId)> body;
};

class NoFill : public Interstitials, public testing::WithParamInterface<NoFillCase> { };

TEST_P(NoFill, FailsLaterAndLeavesNothingReady)
{
    const NoFillCase& c = GetParam();
    // Capturing the case by reference works because the test framework keeps the parameter for the
    // whole test.
    server.setHandler([&c](const adtest::RecordedRequest& request) {
        if (request.path == adtest::kImagePath)
            return testsupport::Answer{200, "not an image", "image/png"};
        return testsupport::Answer{c.status, c.body(adtest::requestIdOf(request.body)), "application/json"};
    });
    auto service = readyService(adtest::settingsFor(server));
    service->fetchAd(kShown, QRect(0, 0, 390, 600), 3);
    // The failure must not come from inside the fetch; it is delivered later by the main loop.
    EXPECT_TRUE(delegate->heard.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !delegate->heard.isEmpty(); }));
    // Compares the start only, leaving the error code open, since the cases fail for different
    // reasons.
    EXPECT_TRUE(delegate->heard[0].startsWith(QStringLiteral("failed INTERSTITAL_MAIN_VC")));
    EXPECT_FALSE(service->isAdReady(kShown));
}

// The NOTICE placeholders stay in these bids, because the handler of this test does not fill them
// in. No ad is displayed here, so they are not needed.
std::string withMarkup(const std::string& id, const std::string& markup)
{
    return adtest::bidResponseFor(id, markup);
}

// The cases run from no bid at all, through a bid for another request and broken JSON, to markup
// that is more or other than a single image, and a server error. For a request id of abc,
// EmptySeatbid answers {"id":"abc","seatbid":[]}. The closing function turns each name into the
// test's suffix.
INSTANTIATE_TEST_SUITE_P(Interstitials, NoFill,
    testing::Values(NoFillCase{"NoContent", 204, [](const std::string&) { return std::string(); }},
        NoFillCase{"EmptySeatbid", 200, [](const std::string& id) { return R"({"id":")" + id + R"(","seatbid":[]})"; }},
        NoFillCase{"AnotherRequestsAnswer", 200,
            [](const std::string&) { return withMarkup("other", "<img src=\"http://127.0.0.1/a.png\">"); }},
        NoFillCase{"Unreadable", 200, [](const std::string&) { return std::string("{\"id\":"); }},
        NoFillCase{"ScriptMarkup", 200,
            [](const std::string& id) { return withMarkup(id, "<script src=\"https://x.example/ad.js\"></script>"); }},
        NoFillCase{"ImageBesideText", 200,
            [](const std::string& id) { return withMarkup(id, "Buy now <img src=\"https://x.example/a.png\">"); }},
        NoFillCase{"VastVideo", 200,
            [](const std::string& id) { return withMarkup(id, "<VAST version=\"3.0\"><Ad></Ad></VAST>"); }},
        NoFillCase{"ImageThatIsNotOne", 200,
            [](const std::string& id) { return withMarkup(id, "<img src=\"http://127.0.0.1:1/x.png\">"); }},
        NoFillCase{"ServerError", 500, [](const std::string&) { return std::string("oops"); }}),
    [](const testing::TestParamInfo<NoFillCase>& info) { return std::string(info.param.name); });

// An image is held whole in memory: one past the bound is given up on the way in.
TEST_F(Interstitials, AnImageLargerThanEightMebibytesIsNoAd)
{
    struct Case {
        QSize size;
        bool fills;
    };
    // Uncompressed, three bytes a pixel: about 7.3 and 9.2 MiB.
    for (const Case& c : {Case{QSize(1600, 1600), true}, Case{QSize(2000, 1600), false}}) {
        QImage picture(c.size, QImage::Format_RGB888);
        picture.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // BMP keeps the size predictable, where a PNG of one colour would shrink far below the
        // bound. The handler still labels it image/png, so the smaller picture also shows that the
        // label need not match the format.
        ASSERT_TRUE(picture.save(&buffer, "BMP"));
        // Checks the test's own data: 1600 x 1600 x 3 is 7,680,000 bytes and 2000 x 1600 x 3 is
        // 9,600,000, on either side of the bound of 8,388,608.
        ASSERT_EQ(bytes.size() > 8 * 1024 * 1024, !c.fills);
        adtest::serveAdsWithImage(server, bytes.toStdString());
        // A new service each round, so that an ad left ready by the first picture cannot answer
        // the second fetch.
        auto service = readyService(adtest::settingsFor(server));
        delegate->heard.clear();
        service->fetchAd(kShown, QRect(0, 0, 390, 600), 3);
        ASSERT_TRUE(waitUntil([&] { return !delegate->heard.isEmpty(); }));
        EXPECT_EQ(delegate->heard,
            QStringList{c.fills ? QStringLiteral("arrived INTERSTITAL_MAIN_VC")
                                : QStringLiteral("failed INTERSTITAL_MAIN_VC 2")})
            << c.size.width();
    }
}

// Setting the delegate is held like the other calls. Run in order, the first fetch reports to the
// first delegate and the second to the second; were the delegate set at once, both failures would
// go to the second.
TEST_F(Interstitials, CallsBeforeInitialisationAreHeldAndRunInTheirOrder)
{
    ads::NetworkAdService service(adtest::settingsFor(server));
    auto second = std::make_shared<RecordingDelegate>();
    auto view = std::make_shared<ui::View>();
    service.setDelegate(delegate);
    service.fetchAd(QString(), QRect(), 3); // fails from inside the fetch once it runs
    service.setDelegate(second);
    service.fetchAd(QString(), QRect(), 3);
    service.displayAd(kShown, *view);
    service.removeAd(kOther);
    // A question is answered at once, not held: nothing is ready before initialisation.
    EXPECT_FALSE(service.isAdReady(kShown));
    // Gives a call that was not held the chance to run and be noticed.
    testsupport::settle();
    EXPECT_TRUE(delegate->heard.isEmpty());
    EXPECT_TRUE(second->heard.isEmpty());

    service.initializeInterstitials(root);
    ASSERT_TRUE(waitUntil([&] { return !second->heard.isEmpty(); }));
    // The two spaces before the 0 surround the empty name of the ad space. Each delegate heard
    // exactly one failure.
    EXPECT_EQ(delegate->heard, QStringList{QStringLiteral("failed  0")});
    EXPECT_EQ(second->heard, QStringList{QStringLiteral("failed  0")});
    // A fetch without an ad space fails before anything is sent.
    EXPECT_TRUE(server.requests().empty());
}

// The failure is already there on the line after the fetch, with no main loop in between, unlike a
// failed request, which is reported later. Code 3 stands for no ad server and code 4 for no
// network, and in both cases nothing reaches the server.
TEST_F(Interstitials, WithoutAdServerOrNetworkEveryFetchFailsFromInsideTheFetch)
{
    ads::AdSettings noServer = adtest::settingsFor(server);
    noServer.adServerUrl.clear();
    auto service = readyService(noServer);
    testsupport::settle();
    service->fetchAd(kShown, QRect(0, 0, 390, 600), 3);
    EXPECT_EQ(delegate->heard, QStringList{QStringLiteral("failed INTERSTITAL_MAIN_VC 3")});

    auto online = readyService(adtest::settingsFor(server));
    testsupport::settle();
    // The network goes away after the service was made, so the status has to be looked at when
    // fetching, not only at the start.
    network.set(NetworkStatus::NotReachable);
    delegate->heard.clear();
    online->fetchAd(kShown, QRect(0, 0, 390, 600), 3);
    EXPECT_EQ(delegate->heard, QStringList{QStringLiteral("failed INTERSTITAL_MAIN_VC 4")});
    EXPECT_TRUE(server.requests().empty());
}

// The server stays silent, so only the time-out of 400 ms can end the request. The test measures
// that the fetch returns at once, that the failure comes no earlier than the time-out, and that
// the main loop keeps turning meanwhile.
TEST_F(Interstitials, AServerThatNeverAnswersFailsWithinTheTimeOutAndTheMainLoopRuns)
{
    testsupport::SilentServer silent;
    ads::AdSettings settings = adtest::settingsFor(server);
    settings.adServerUrl = "http://127.0.0.1:" + std::to_string(silent.port()) + "/openrtb2/auction";
    settings.requestTimeout = std::chrono::milliseconds(400);
    auto service = readyService(settings);
    testsupport::settle();

    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(20);
    QElapsedTimer clock;
    clock.start();
    service->fetchAd(kShown, QRect(0, 0, 390, 600), 3);
    // Well under 400 ms: a fetch that waited for the time-out would fail here.
    EXPECT_LT(clock.elapsed(), 250);
    ASSERT_TRUE(waitUntil([&] { return !delegate->heard.isEmpty(); }, 3000));
    EXPECT_EQ(delegate->heard, QStringList{QStringLiteral("failed INTERSTITAL_MAIN_VC 2")});
    // Slightly below the time-out, leaving room for timer inaccuracy.
    EXPECT_GE(clock.elapsed(), 350);
    // At 20 ms a tick, 400 ms has room for about 20; five are enough to show that the loop was not
    // blocked, even on a slow machine.
    EXPECT_GE(ticks, 5);
}

// The request keeps the time-out of 3 seconds from settingsFor. Destruction has to finish within
// 1.5 seconds, so it must cut the open request short and not wait it out.
TEST_F(Interstitials, ADestroyedServiceStopsItsWorkerWhileARequestIsOpen)
{
    testsupport::SilentServer silent;
    ads::AdSettings settings = adtest::settingsFor(server);
    settings.adServerUrl = "http://127.0.0.1:" + std::to_string(silent.port()) + "/openrtb2/auction";
    auto service = readyService(settings);
    testsupport::settle();
    service->fetchAd(kShown, QRect(0, 0, 390, 600), 3);
    QElapsedTimer clock;
    clock.start();
    service.reset();
    EXPECT_LT(clock.elapsed(), 1500);
    // Runs the loop once more, so that a result still queued for the dead service would show up at
    // the delegate.
    testsupport::settle();
    EXPECT_TRUE(delegate->heard.isEmpty());
}

// The channel list screen with the real service: ads are fetched for both spaces as it
// appears, and a ready one is shown over the window at the third appearance only.
TEST_F(Interstitials, TheListScreenShowsAServedAdAtItsThirdAppearance)
{
    ads::NetworkAdService service(adtest::settingsFor(server));
    // Makes this service the one the screen finds. Declared after the service, so it ends before
    // the service is destroyed.
    ads::ScopedAdService scope(service);
    auto screen
        = std::make_shared<movara::ChannelListController>(QStringLiteral("ChannelListController"), std::nullopt);
    // With a view already set, view() does not call loadView, so no interface file is needed and
    // viewDidLoad does not run.
    screen->setView(std::make_shared<ui::View>());
    service.initializeInterstitials(screen);
    auto shell = std::make_shared<ui::Window>(QRect(0, 0, 390, 700));
    shell->setRootViewController(screen);
    shell->makeKeyAndVisible();
    ASSERT_EQ(screen->counter, 1);
    // Both spaces must be ready before the later appearances, or a missing ad would look like a
    // deliberate refusal.
    ASSERT_TRUE(waitUntil([&] { return service.isAdReady(kShown) && service.isAdReady(kOther); }));
    testsupport::settle();
    EXPECT_EQ(service.adOnShow(kShown), nullptr);

    QStringList tags;
    for (const adtest::RecordedRequest& bid : server.requestsTo(adtest::kAuctionPath)) {
        const QJsonObject imp = jsonOf(bid.body).value(QStringLiteral("imp")).toArray()[0].toObject();
        tags << imp.value(QStringLiteral("tagid")).toString();
        EXPECT_EQ(imp.value(QStringLiteral("instl")).toInt(), 1);
        EXPECT_EQ(imp.value(QStringLiteral("ext")).toObject().value(QStringLiteral("placement")).toInt(), 3);
    }
    tags.sort();
    EXPECT_EQ(tags, (QStringList{kShown, kOther}));

    // The appearance calls are sent by hand while the window stays up. Each pair counts as one
    // more appearance: the second shows nothing, the third shows the ad. No did-appear call is
    // sent, so counting and showing both hang on viewWillAppear.
    screen->sendViewWillDisappear(false);
    screen->sendViewWillAppear(false);
    EXPECT_EQ(service.adOnShow(kShown), nullptr);
    screen->sendViewWillDisappear(false);
    screen->sendViewWillAppear(false);
    ASSERT_NE(service.adOnShow(kShown), nullptr);
    EXPECT_EQ(service.adOnShow(kShown)->parentWidget(), shell->widget());
    EXPECT_EQ(screen->counter, 3);

    // Leaving removes the other space's ad only: the one on show stays.
    screen->sendViewWillDisappear(false);
    EXPECT_NE(service.adOnShow(kShown), nullptr);
}

} // namespace
