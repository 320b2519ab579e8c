// The channel list screen's interstitial placements and banner set-up, against a recording
// ad service.
#include <support/RecordingAdService.h>

#include <app/ChannelListController.h>

#include <movara/BuildSettings.h>

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

using movara::ChannelListController;
using testsupport::RecordingAdService;

// The two names differ by a single letter and are two separate spaces to the service. Spelling
// them alike would merge them, and the tests could no longer tell which one is fetched, displayed
// or removed.
const QString kShown = QStringLiteral("INTERSTITAL_MAIN_VC");
const QString kOther = QStringLiteral("INTERSTITIAL_MAIN_VC");

// The screen with a plain view of a known frame, so that nothing else of the screen runs.
std::shared_ptr<ChannelListController> screenWithView()
{
    auto screen = std::make_shared<ChannelListController>(QStringLiteral("ChannelListController"), std::nullopt);
    auto view = std::make_shared<ui::View>();
    // The width and height reappear as "390x600" in the text built by fetch, so the two must be
    // changed together.
    view->setFrame(QRect(0, 20, 390, 600));
    screen->setView(view);
    return screen;
}

QString fetch(const QString& space)
{
    return QStringLiteral("fetch %1 390x600 3").arg(space);
}

struct AppearanceCase {
    const char* name;
    // The screen decides by this value, before it adds one for the appearance: with an ad ready, 2
    // displays it and 1 leaves it.
    std::int32_t counterBefore;
    bool shownSpaceReady;
    // Numbers of the fetches that fail, counted from 1 in the order they are made: 1 is the other
    // space, 2 the shown one.
    std::set<int> failingFetches;
    QStringList expected;
};

class Appearance : public testing::TestWithParam<AppearanceCase> { };

TEST_P(Appearance, CallsTheServiceInTheExactOrderAndCountsOnce)
{
    const AppearanceCase& c = GetParam();
    // Created before the screen, which is never handed a service, and so also destroyed after it.
    RecordingAdService service;
    if (c.shownSpaceReady)
        service.ready.insert(kShown);
    service.failingFetches = c.failingFetches;
    auto screen = screenWithView();
    service.expectedView = screen->view().get();
    screen->counter = c.counterBefore;

    screen->viewWillAppear(false);

    // Compared straight after the call, with no event loop in between, so the whole sequence has
    // to happen inside viewWillAppear.
    EXPECT_EQ(service.calls, c.expected);
    // One appearance adds one, whether an ad was displayed, left or fetched.
    EXPECT_EQ(screen->counter, c.counterBefore + 1);
}

const QString kDelegate = QStringLiteral("delegate screen");
const QString kReadyTest = QStringLiteral("ready? INTERSTITAL_MAIN_VC");

// The other space is fetched first in every case, before the delegate is set. The shown space is
// fetched only when it is not ready; when it is, the count decides between displaying it and
// leaving it.
INSTANTIATE_TEST_SUITE_P(Placements, Appearance,
    testing::Values(
        AppearanceCase{"FirstWithoutReadyAd", 0, false, {}, {fetch(kOther), kDelegate, kReadyTest, fetch(kShown)}},
        AppearanceCase{"SecondWithReadyAdLeavesIt", 1, true, {}, {fetch(kOther), kDelegate, kReadyTest}},
        AppearanceCase{"ThirdWithReadyAdShowsIt", 2, true, {},
            {fetch(kOther), kDelegate, kReadyTest, QStringLiteral("display INTERSTITAL_MAIN_VC")}},
        AppearanceCase{
            "EvenWithoutReadyAdFetches", 2, false, {}, {fetch(kOther), kDelegate, kReadyTest, fetch(kShown)}},
        AppearanceCase{"OddWithoutReadyAdFetches", 5, false, {}, {fetch(kOther), kDelegate, kReadyTest, fetch(kShown)}},
        // Before the delegate is set, a failure inside the first fetch is heard by no one.
        AppearanceCase{"FailureInsideTheFirstFetch", 0, false, {1},
            {fetch(kOther), QStringLiteral("failure unheard"), kDelegate, kReadyTest, fetch(kShown)}},
        // A failure inside the second fetch reaches the screen, which fetches only later.
        AppearanceCase{
            "FailureInsideTheSecondFetch", 0, false, {2}, {fetch(kOther), kDelegate, kReadyTest, fetch(kShown)}}),
    [](const testing::TestParamInfo<AppearanceCase>& info) { return std::string(info.param.name); });

TEST(Placements, AnArrivalIsShownOnlyWhileTheCountIsEven)
{
    RecordingAdService service;
    auto screen = screenWithView();
    service.expectedView = screen->view().get();

    screen->viewWillAppear(false); // counter 1
    service.calls.clear();
    // The count is 1, so neither arrival may lead to a display.
    service.delegate.lock()->adArrived(kShown);
    service.delegate.lock()->adArrived(kOther);
    EXPECT_TRUE(service.calls.isEmpty());

    screen->viewWillDisappear(false);
    service.ready.insert(kShown);
    // This appearance starts from 1, which is odd, so the ready ad is not displayed yet. That
    // leaves it for the arrival below, which sees the count at 2.
    screen->viewWillAppear(false); // counter 2, the ready ad is left with the service
    service.calls.clear();
    service.delegate.lock()->adArrived(kOther);
    // The arrival was for the other space, yet the shown space is displayed: the space named in
    // the notice does not choose the one put on screen.
    EXPECT_EQ(service.calls, QStringList{QStringLiteral("display INTERSTITAL_MAIN_VC")});
    // Displaying on arrival is not an appearance and leaves the count alone.
    EXPECT_EQ(screen->counter, 2);
}

TEST(Placements, LeavingViewRemovesTheOtherSpaceThenGivesUpTheDelegate)
{
    RecordingAdService service;
    auto screen = screenWithView();
    screen->viewWillAppear(false);
    service.calls.clear();

    screen->viewWillDisappear(false);

    EXPECT_EQ(
        service.calls, (QStringList{QStringLiteral("remove INTERSTITIAL_MAIN_VC"), QStringLiteral("delegate none")}));
    // Leaving gives up the delegate although the screen still lives, so later arrivals and
    // failures no longer reach it.
    EXPECT_TRUE(service.delegate.expired());
    EXPECT_EQ(screen->counter, 1);
}

TEST(Placements, TheServiceDoesNotKeepTheScreenAlive)
{
    RecordingAdService service;
    auto screen = screenWithView();
    screen->viewWillAppear(false);
    std::weak_ptr<ChannelListController> watched = screen;
    // Drops the only strong reference of the test. If the service, or anything the appearance
    // started, held another, the weak pointer below would not be expired.
    screen.reset();
    EXPECT_TRUE(watched.expired());
    EXPECT_TRUE(service.delegate.expired());
}

// Fetches after failures: one per failure, later from the main loop, spaced 1 s then 2 s,
// so that a network that is down costs a request now and then, never a loop.
TEST(Placements, FailuresAreFetchedAgainLaterWithAGrowingDelay)
{
    RecordingAdService service;
    service.networkDown = true;
    auto screen = screenWithView();
    // The first fetch fails before the delegate is set, so only the failure of the second reaches
    // the screen and starts a retry.
    screen->viewWillAppear(false);
    // Both fetches of the appearance ran; the second failed inside and was heard once.
    ASSERT_EQ(service.fetches, 2);

    std::vector<qint64> fetchTimes;
    QElapsedTimer clock;
    clock.start();
    int seen = service.fetches;
    // The wait runs the event loop, which the delayed fetches need in order to fire. The condition
    // doubles as a sampler and notes the time whenever the count has changed.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (service.fetches != seen) {
                seen = service.fetches;
                fetchTimes.push_back(clock.elapsed());
            }
            return fetchTimes.size() == 2;
        },
        5000));
    // Two fetches of the appearance plus two retries: one failure leads to one fetch, not to
    // several.
    EXPECT_EQ(service.fetches, 4);
    // The limits lie 10 % under the delays of 1 s and 2 s, since the clock starts only after the
    // appearance and the count is polled. There is no upper limit, so a slow machine does not fail
    // the test.
    EXPECT_GE(fetchTimes[0], 900);
    EXPECT_GE(fetchTimes[1] - fetchTimes[0], 1800);
    EXPECT_EQ(service.calls.back(), fetch(kShown));
    EXPECT_EQ(screen->counter, 1);
}

TEST(Placements, AnArrivalResetsTheRetryDelay)
{
    RecordingAdService service;
    auto screen = screenWithView();
    screen->viewWillAppear(false);
    // A strong reference to the screen, kept so that several notices can be sent without locking
    // again.
    const auto delegate = service.delegate.lock();
    delegate->adFailed(kShown, {});
    // The appearance made fetches 1 and 2, so the third is the first retry, due after 1 s.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.fetches == 3; }, 3000));
    // The count is 1, so this displays nothing and serves only to reset the delay.
    delegate->adArrived(kShown);
    QElapsedTimer clock;
    clock.start();
    delegate->adFailed(kShown, {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.fetches == 4; }, 3000));
    // With the delay reset the retry comes after about 1 s. Had it kept growing it would take 2 s
    // and miss this limit.
    EXPECT_LT(clock.elapsed(), 1800);
}

TEST(Placements, TheFirstFailureInsideTheFirstFetchLeadsToNoFetch)
{
    RecordingAdService service;
    // Only the first fetch fails, at a time when the service has no delegate. The screen never
    // learns of it, so the count has to stay at 2 beyond the 1 s of a first retry.
    service.failingFetches = {1};
    auto screen = screenWithView();
    screen->viewWillAppear(false);
    // Past the first retry delay, nothing more was asked.
    EXPECT_FALSE(QTest::qWaitFor([&] { return service.fetches > 2; }, 1300));
}

TEST(BannerSetup, EachSetupMakesAConfiguredLoadedBannerAndReplacesTheLast)
{
    RecordingAdService service; // gives no ad client: the banner's load fails quietly
    auto screen = screenWithView();
    // Called without an appearance, so the list of service calls can be checked as empty further
    // down.
    screen->setupAd();
    const std::shared_ptr<ads::BannerView> first = screen->bannerView();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->frame(), QRect(0, 0, 320, 50));
    EXPECT_EQ(first->adUnitID().toStdString(), settings::kBannerAdUnitId);
    EXPECT_EQ(first->rootViewController(), screen);
    // The cast gives the address of the delegate part of the screen, which may differ from that of
    // the screen object.
    EXPECT_EQ(first->delegate().get(), static_cast<ads::BannerViewDelegate*>(screen.get()));
    // The two owners are the screen and this local variable; the refused load keeps no reference
    // of its own.
    EXPECT_EQ(first.use_count(), 2);
    // Setting up makes and loads the banner but does not put it into the view.
    EXPECT_TRUE(screen->view()->subviews().empty());

    std::weak_ptr<ads::BannerView> watched = first;
    screen->setupAd();
    EXPECT_NE(screen->bannerView(), first);
    // Only the local variable is left, so the screen has let go of the old banner. That same
    // variable is why the weak pointer is not yet expired.
    EXPECT_EQ(first.use_count(), 1);
    EXPECT_FALSE(watched.expired());
    EXPECT_TRUE(service.calls.isEmpty());

    // The dismiss notifications change nothing.
    const std::int32_t counter = screen->counter;
    screen->adViewWillDismissScreen(*screen->bannerView());
    screen->adViewDidDismissScreen(*screen->bannerView());
    EXPECT_EQ(screen->counter, counter);
    EXPECT_TRUE(service.calls.isEmpty());
}

} // namespace
