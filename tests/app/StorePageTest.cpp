/*
 * Follows the store link from a click to its result, which is either an opened URL or one alert.
 * Each test puts a FixedNetworkStatus and, where it matters, a RecordingUrlOpener in scope before
 * it acts, because the screen's code meets them only while they live. StoreLink supplies a loaded
 * screen with no alert left on it, so alert counts start from zero. The plain tests need no
 * window: they cover the URL itself, the connection check of both screens and the lifetime of the
 * standard alert.
 */
#include <app/AboutController.h>
#include <app/ChannelListController.h>
#include <app/StandardAlert.h>
#include <app/StorePage.h>
#include <support/FixedNetworkStatus.h>
#include <support/RecordingUrlOpener.h>
#include <support/Screens.h>

#include <ui/Window.h>

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

using movara::AboutController;
using movara::ChannelListController;
using reachability::NetworkStatus;
using testsupport::FixedNetworkStatus;
using testsupport::RecordingUrlOpener;

// The list screen in a shown window, so that its interface file's store link can be clicked.
// Its view loads without internet (no fetch), and the alert of that load is closed.
class StoreLink : public testing::Test {
protected:
    void SetUp() override
    {
        // The offline status has to be in force before the window is shown, since showing it loads
        // the view. settle() stays inside the braces so that work left to the event loop still
        // meets that status. An alert left open here would break the later checks for exactly one
        // alert or none.
        screen = std::make_shared<ChannelListController>(QStringLiteral("ChannelListController"), std::nullopt);
        window = std::make_shared<ui::Window>(QRect(0, 0, 390, 700));
        window->setRootViewController(screen);
        {
            FixedNetworkStatus offline(NetworkStatus::NotReachable);
            window->makeKeyAndVisible();
            testsupport::settle();
        }
        testsupport::closeAllAlerts();
    }

    void TearDown() override { testsupport::closeAllAlerts(); }

    // Looks the button up by object name at each call and gives null if the view has none, so the
    // first test that clicks asserts on it beforehand.
    QPushButton* storeButton() const
    {
        return screen->view()->widget()->findChild<QPushButton*>(QStringLiteral("storeLink"));
    }

    std::shared_ptr<ChannelListController> screen;
    std::shared_ptr<ui::Window> window;
};

TEST(StorePageTest, TheLinkIsTheAndroidEditionsStorePage)
{
    const QUrl url = movara::storePageUrl();
    ASSERT_TRUE(url.isValid());
    EXPECT_EQ(url.scheme(), QStringLiteral("https"));
    EXPECT_EQ(url.host(), QStringLiteral("play.google.com"));
    EXPECT_EQ(url.path(), QStringLiteral("/store/apps/details"));
    const QUrlQuery query(url);
    // Exactly one query item is allowed; its value only has to be non-empty, so the test does not
    // pin the id.
    ASSERT_EQ(query.queryItems().size(), 1);
    EXPECT_EQ(query.queryItems().front().first, QStringLiteral("id"));
    EXPECT_FALSE(query.queryItemValue(QStringLiteral("id")).isEmpty());
}

TEST(StorePageTest, TheCheckReadsTheStatusAfreshAtEachCall)
{
    struct Case {
        NetworkStatus status;
        bool reachable;
    };
    // Both screens that open the store page have the check.
    const auto list = std::make_shared<ChannelListController>(QStringLiteral("ChannelListController"), std::nullopt);
    const auto about = std::make_shared<AboutController>(QStringLiteral("AboutController"), std::nullopt);
    const std::vector<std::pair<const char*, std::function<bool()>>> checks{
        {"list", [&] { return list->checkInternetConnection(); }},
        {"about", [&] { return about->checkInternetConnection(); }},
    };
    for (const auto& [name, check] : checks) {
        SCOPED_TRACE(name);
        // Made anew for each screen, so the reads counted below belong to that screen alone. It
        // starts as NotReachable while the first row sets WiFi, and each row's answer is the
        // opposite of the one before, so a remembered answer would fail at the next row.
        FixedNetworkStatus network(NetworkStatus::NotReachable);
        for (const Case c : {Case{NetworkStatus::ReachableViaWiFi, true}, Case{NetworkStatus::NotReachable, false},
                 Case{NetworkStatus::ReachableViaWWAN, true}, Case{NetworkStatus::NotReachable, false}}) {
            network.set(c.status);
            EXPECT_EQ(check(), c.reachable) << static_cast<int>(c.status);
        }
        // Four calls must make four reads: fewer would mean a cached status, more would mean a
        // check that asks twice.
        EXPECT_EQ(network.reads(), 4);
    }
}

TEST_F(StoreLink, WithoutInternetTheStandardAlertIsShownAndNothingOpened)
{
    FixedNetworkStatus network(NetworkStatus::NotReachable);
    RecordingUrlOpener opener;
    ASSERT_NE(storeButton(), nullptr);
    testsupport::click(storeButton());

    EXPECT_TRUE(opener.opened.empty());
    auto alerts = testsupport::shownAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    const ui::AlertView& alert = *alerts.front();
    EXPECT_EQ(alert.title(), QStringLiteral("Movara TV"));
    EXPECT_EQ(alert.message(), QStringLiteral("Please enable Internet & try again!"));
    ASSERT_EQ(alert.numberOfButtons(), 1);
    EXPECT_EQ(alert.buttonTitleAtIndex(0), QStringLiteral("OK"));
    EXPECT_EQ(alert.cancelButtonIndex(), 0);

    // What the user sees: a modal dialog with those texts.
    ASSERT_NE(alert.dialog(), nullptr);
    EXPECT_TRUE(alert.dialog()->isVisible());
    EXPECT_TRUE(alert.dialog()->isModal());
    EXPECT_EQ(alert.dialog()->findChild<QLabel*>(QStringLiteral("alertTitle"))->text(), QStringLiteral("Movara TV"));
    EXPECT_EQ(alert.dialog()->findChild<QLabel*>(QStringLiteral("alertMessage"))->text(),
        QStringLiteral("Please enable Internet & try again!"));
    // Counts the buttons really in the dialog, so one that numberOfButtons() does not report would
    // show up here.
    EXPECT_EQ(alert.dialog()->findChildren<QPushButton*>().size(), 1);

    // "OK" only closes it: no second check, nothing opened.
    const int readsBefore = network.reads();
    // The test must give up its own share before it can see the alert go. The button is therefore
    // looked up while `alerts` still holds the alert, and only the weak pointer is used after the
    // clear.
    std::weak_ptr<ui::AlertView> closed = alerts.front();
    QWidget* ok = testsupport::alertButton(alert, QStringLiteral("OK"));
    alerts.clear();
    testsupport::click(ok);
    EXPECT_TRUE(testsupport::shownAlerts().empty());
    EXPECT_EQ(network.reads(), readsBefore);
    EXPECT_TRUE(opener.opened.empty());
    testsupport::settle();
    EXPECT_TRUE(closed.expired());
}

TEST_F(StoreLink, WithInternetTheStorePageIsOpenedAndNoAlertShown)
{
    for (const NetworkStatus status : {NetworkStatus::ReachableViaWiFi, NetworkStatus::ReachableViaWWAN}) {
        // Both objects are new in each pass, so one opened URL is expected each time and not two
        // after the second status.
        FixedNetworkStatus network(status);
        RecordingUrlOpener opener;
        testsupport::click(storeButton());
        ASSERT_EQ(opener.opened.size(), 1u);
        EXPECT_EQ(opener.opened.front(), movara::storePageUrl());
        EXPECT_TRUE(testsupport::shownAlerts().empty());
    }
}

TEST_F(StoreLink, ALinkTheDesktopRefusesShowsTheUserNothing)
{
    FixedNetworkStatus network(NetworkStatus::ReachableViaWiFi);
    // With false the opener refuses the link but still records it. The count of one proves that
    // the link was tried, so the missing alert does not come from stopping earlier.
    RecordingUrlOpener refusing(false);
    screen->launchWebsite(nullptr);
    EXPECT_EQ(refusing.opened.size(), 1u);
    EXPECT_TRUE(testsupport::shownAlerts().empty());
}

TEST(StandardAlertTest, ShowReturnsAtOnceAndTheAlertKeepsItselfUntilClosed)
{
    movara::showStandardAlert({});
    // Reaching this line with the alert still shown proves that the call did not wait for the
    // user. After the clear below the test holds no share, so an alert that survives settle() is
    // kept alive by something else.
    auto alerts = testsupport::shownAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    std::weak_ptr<ui::AlertView> shown = alerts.front();
    alerts.clear();
    testsupport::settle();
    ASSERT_FALSE(shown.expired());
    EXPECT_TRUE(shown.lock()->isVisible());
    // The pointer from lock() lives to the end of the whole statement, so the alert cannot vanish
    // while its button is being clicked.
    testsupport::click(testsupport::alertButton(*shown.lock(), QStringLiteral("OK")));
    testsupport::settle();
    EXPECT_TRUE(shown.expired());
}

} // namespace
