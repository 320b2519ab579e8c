/*
 * Drives the About screen through widget clicks and checks what comes up: the mail composer, the
 * share sheet, a store link or an alert. The fixture puts a fresh screen in a shown window, and
 * its helpers find buttons by object name, open the composer and wait for it to go. The doubles
 * for sendmail, network status and URL opening work while they are in scope, so they are made
 * before the click that needs them. Tests of dismissal keep a weak pointer and drop their own
 * reference before checking that the composer is gone.
 */
#include <app/AboutController.h>
#include <app/ChannelListController.h>
#include <app/FeedbackMail.h>
#include <app/StorePage.h>
#include <support/FakeSendmail.h>
#include <support/FixedNetworkStatus.h>
#include <support/RecordingUrlOpener.h>
#include <support/Screens.h>
#include <support/TemporaryDirectory.h>

#include <mail/MailComposeViewController.h>
#include <share/ActivityViewController.h>

#include <ui/Application.h>
#include <ui/GestureRecognizer.h>
#include <ui/TabBarItem.h>
#include <ui/Window.h>

#include <QAbstractButton>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using mail::MailComposeResult;
using mail::MailComposeViewController;
using movara::AboutController;
using reachability::NetworkStatus;
using testsupport::settle;

// An upper limit: qWaitFor returns as soon as its condition holds, so the full time is spent when
// something has failed.
constexpr int kAnimationBoundMs = 5000;

// The About screen in a shown window, as its tab shows it.
class About : public testing::Test {
protected:
    // Clicks, visibility checks and the composer's full-window geometry need a window that is on
    // show.
    void SetUp() override
    {
        screen = std::make_shared<AboutController>(QStringLiteral("AboutController"), std::nullopt);
        window = std::make_shared<ui::Window>(QRect(0, 0, 390, 700));
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        settle();
    }

    // Runs even after a failed ASSERT, so a leftover alert or presented screen does not reach the
    // next test, whose alert checks may expect none. Dismissing without animation avoids waiting
    // for one.
    void TearDown() override
    {
        testsupport::closeAllAlerts();
        if (screen->presentedViewController())
            screen->dismissViewControllerAnimated(false);
        settle();
    }

    QPushButton* button(const char* name) const
    {
        return screen->view()->widget()->findChild<QPushButton*>(QLatin1String(name));
    }

    // Waits for the presented screen to be taken away and given up.
    bool dismissed(const std::weak_ptr<ui::ViewController>& presented) const
    {
        // Two things must come true: the screen presents nothing, and the last strong reference is
        // gone. A caller still holding its shared_ptr would make this run to the bound and return
        // false.
        return QTest::qWaitFor(
            [&] {
                settle();
                return !screen->presentedViewController() && presented.expired();
            },
            kAnimationBoundMs);
    }

    // Gives null when nothing, or something other than the composer, is presented, so callers
    // check it. The composer needs a usable sendmail; otherwise the same button opens a mailto
    // link.
    std::shared_ptr<MailComposeViewController> presentComposer()
    {
        testsupport::click(button("sendFeedback"));
        return std::dynamic_pointer_cast<MailComposeViewController>(screen->presentedViewController());
    }

    std::shared_ptr<AboutController> screen;
    std::shared_ptr<ui::Window> window;
};

TEST_F(About, IsTheInfoTabWithItsImageAndConnectsItsOutlets)
{
    EXPECT_EQ(screen->title(), QStringLiteral("info"));
    EXPECT_EQ(screen->tabBarItem()->title(), QStringLiteral("info"));
    EXPECT_NE(screen->tabBarItem()->image(), nullptr);

    ASSERT_NE(screen->imvAppLogo(), nullptr);
    EXPECT_NE(screen->imvAppLogo()->image(), nullptr);
    ASSERT_NE(screen->btnSendEmail(), nullptr);
    ASSERT_NE(screen->btnShare(), nullptr);
    EXPECT_EQ(screen->btnSendEmail()->button(), button("sendFeedback"));
    EXPECT_EQ(screen->btnShare()->button(), button("shareMovara"));
    EXPECT_TRUE(screen->imvAppLogo()->widget()->isVisible());
}

// Uses no fixture, as that would build its screen before the bundle is swapped. The empty bundle
// is in place before this screen is made, so its image lookup finds nothing while the title stays.
TEST(AboutTabImage, WithoutTheImageTheTabHasItsTitleAlone)
{
    testsupport::TemporaryDirectory empty;
    foundation::ScopedMainBundle bundle(foundation::Bundle(empty.path()));
    AboutController screen(QStringLiteral("AboutController"), std::nullopt);
    EXPECT_EQ(screen.title(), QStringLiteral("info"));
    EXPECT_EQ(screen.tabBarItem()->image(), nullptr);
}

TEST_F(About, EachLoadOfTheViewPutsOneTapRecogniserOnThatLoadsLogo)
{
    // Holding the old logo past its view keeps its address in use, so the later comparison cannot
    // be confused by a new logo landing on the same address.
    const std::shared_ptr<ui::ImageView> first = screen->imvAppLogo();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isUserInteractionEnabled());
    ASSERT_EQ(first->gestureRecognizers().size(), 1u);
    EXPECT_NE(std::dynamic_pointer_cast<ui::TapGestureRecognizer>(first->gestureRecognizers().front()), nullptr);

    // Off the window, the view goes when memory runs low, and comes back with a new logo.
    window->setRootViewController(std::make_shared<ui::ViewController>());
    ui::Application::sharedApplication().didReceiveMemoryWarning();
    // The reload below proves something only if the old view is gone. view() is then called for
    // its side effect of loading, and its result is not needed.
    ASSERT_FALSE(screen->isViewLoaded());
    screen->view();
    ASSERT_NE(screen->imvAppLogo(), first);
    EXPECT_EQ(screen->imvAppLogo()->gestureRecognizers().size(), 1u);
    // The second load must not have added a recogniser to the old logo either.
    EXPECT_EQ(first->gestureRecognizers().size(), 1u);
}

// The results are handed straight to the screen's callback, so each value can be tried without
// making the composer produce it. 0 to 3 are the results the screen knows.
TEST_F(About, KnownMailResultsDismissTheComposerWithoutAnAlert)
{
    testsupport::FakeSendmail sendmail;
    for (const std::int32_t result : {0, 1, 2, 3}) {
        std::shared_ptr<MailComposeViewController> composer = presentComposer();
        ASSERT_NE(composer, nullptr) << result;
        std::weak_ptr<ui::ViewController> presented = composer;
        screen->mailComposeControllerDidFinishWithResult(
            *composer, static_cast<MailComposeResult>(result), std::nullopt);
        composer.reset();
        EXPECT_TRUE(dismissed(presented)) << result;
        EXPECT_TRUE(testsupport::shownAlerts().empty()) << result;
    }
}

// 4 and -1 lie just outside the known 0 to 3, one at each end. The error passed along has its own
// text, which must not reach the alert: the message is fixed.
TEST_F(About, UnknownMailResultsShowTheEmailAlertThenDismiss)
{
    testsupport::FakeSendmail sendmail;
    for (const std::int32_t result : {4, -1}) {
        std::shared_ptr<MailComposeViewController> composer = presentComposer();
        ASSERT_NE(composer, nullptr) << result;
        std::weak_ptr<ui::ViewController> presented = composer;
        screen->mailComposeControllerDidFinishWithResult(
            *composer, static_cast<MailComposeResult>(result), mail::MailError{QStringLiteral("ignored")});
        composer.reset();

        auto alerts = testsupport::shownAlerts();
        ASSERT_EQ(alerts.size(), 1u) << result;
        EXPECT_EQ(alerts.front()->title(), QStringLiteral("Email"));
        EXPECT_EQ(alerts.front()->message(), QStringLiteral("Unable to send email, Please try again later"));
        ASSERT_EQ(alerts.front()->numberOfButtons(), 1);
        EXPECT_EQ(alerts.front()->buttonTitleAtIndex(alerts.front()->cancelButtonIndex()), QStringLiteral("OK"));
        // The composer goes while the alert is still up, so its dismissal does not wait for "OK".
        EXPECT_TRUE(dismissed(presented)) << result;

        // "OK" only closes it.
        testsupport::click(testsupport::alertButton(*alerts.front(), QStringLiteral("OK")));
        EXPECT_TRUE(testsupport::shownAlerts().empty());
        EXPECT_FALSE(screen->presentedViewController());
    }
}

// Whether the composer opens depends on sendmail and not on the network; zero reads show that the
// status was not even asked for.
TEST_F(About, WhereMailCanBeSentTheComposerOpensPrefilledEvenWithoutInternet)
{
    testsupport::FakeSendmail sendmail;
    testsupport::FixedNetworkStatus network(NetworkStatus::NotReachable);
    testsupport::RecordingUrlOpener opener;
    ASSERT_TRUE(MailComposeViewController::canSendMail());

    const std::shared_ptr<MailComposeViewController> composer = presentComposer();
    ASSERT_NE(composer, nullptr);
    EXPECT_EQ(composer->message().toRecipients, QStringList{movara::feedbackAddress()});
    EXPECT_EQ(composer->message().subject, QStringLiteral("Feedback: Movara TV iOS 1.3"));
    EXPECT_TRUE(composer->message().body.isEmpty());
    EXPECT_EQ(composer->navigationBar()->barStyle(), ui::BarStyle::Black);
    EXPECT_EQ(composer->presentingViewController(), screen.get());
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_EQ(network.reads(), 0);
    EXPECT_TRUE(testsupport::shownAlerts().empty());

    // What the user sees: the composer over the whole window, its fields filled.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return composer->view()->widget()->geometry() == window->widget()->rect(); }, kAnimationBoundMs));
    QWidget* view = composer->view()->widget();
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->findChild<QLineEdit*>(QStringLiteral("mailTo"))->text(), movara::feedbackAddress());
    EXPECT_EQ(view->findChild<QLineEdit*>(QStringLiteral("mailSubject"))->text(),
        QStringLiteral("Feedback: Movara TV iOS 1.3"));
    EXPECT_TRUE(view->findChild<QPlainTextEdit*>(QStringLiteral("mailBody"))->toPlainText().isEmpty());
}

TEST_F(About, SendingFromTheComposerDeliversTheMailAndDismissesItWithoutAnAlert)
{
    testsupport::FakeSendmail sendmail;
    std::shared_ptr<MailComposeViewController> composer = presentComposer();
    ASSERT_NE(composer, nullptr);
    std::weak_ptr<ui::ViewController> presented = composer;
    QWidget* view = composer->view()->widget();
    QTest::keyClicks(view->findChild<QPlainTextEdit*>(QStringLiteral("mailBody")), QStringLiteral("Great app"));
    composer->navigationBar()->rightButton()->click();
    composer.reset();

    EXPECT_TRUE(dismissed(presented));
    EXPECT_TRUE(testsupport::shownAlerts().empty());
    // The fake notes one argument per line. -t makes sendmail read the recipients from the
    // headers, and -oi stops a line with a single dot from ending the message.
    EXPECT_EQ(sendmail.arguments(), QByteArray("-t\n-oi\n"));
    const QByteArray message = sendmail.message();
    EXPECT_TRUE(message.contains("To: " + movara::feedbackAddress().toUtf8() + "\n")) << message.toStdString();
    EXPECT_TRUE(message.contains("Subject: Feedback: Movara TV iOS 1.3\n")) << message.toStdString();
    // The empty line ends the headers, so the typed text is the whole body.
    EXPECT_TRUE(message.endsWith("\n\nGreat app\n")) << message.toStdString();
}

TEST_F(About, WhereMailCannotBeSentTheMailtoLinkGoesToTheDesktop)
{
    testsupport::TemporaryDirectory nowhere;
    // Points the mail code at a path in an empty directory, where there is no program to run, so
    // canSendMail() is false.
    mail::ScopedSendmailProgram missing(QString::fromStdString((nowhere.path() / "sendmail").string()));
    testsupport::RecordingUrlOpener opener;
    ASSERT_FALSE(MailComposeViewController::canSendMail());

    testsupport::click(button("sendFeedback"));
    EXPECT_EQ(screen->presentedViewController(), nullptr);
    ASSERT_EQ(opener.opened.size(), 1u);
    // The link's subject has no colon after "Feedback", unlike the composer's, and its spaces are
    // written as %20. FullyEncoded keeps them so for the comparison.
    EXPECT_EQ(opener.opened.front().toString(QUrl::FullyEncoded),
        QStringLiteral("mailto:") + movara::feedbackAddress()
            + QStringLiteral("?subject=Feedback%20Movara%20TV%20iOS%201.3"));
    EXPECT_TRUE(testsupport::shownAlerts().empty());
}

TEST_F(About, TheShareSheetCarriesTheStoreLinkAsItsOneTextItemEvenWithoutInternet)
{
    testsupport::FixedNetworkStatus network(NetworkStatus::NotReachable);
    testsupport::click(button("shareMovara"));
    auto sheet = std::dynamic_pointer_cast<share::ActivityViewController>(screen->presentedViewController());
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->activityItems().size(), 1);
    // The link goes out as plain text: a QUrl item would fail here even if its text were the same.
    EXPECT_EQ(sheet->activityItems().front().typeId(), QMetaType::QString);
    EXPECT_EQ(sheet->activityItems().front().toString(), movara::storePageUrl().toString());
    EXPECT_EQ(network.reads(), 0);
    EXPECT_TRUE(testsupport::shownAlerts().empty());
}

TEST_F(About, ScreenshotsOfTheScreenTheComposerAndTheShareSheet)
{
    const QString directory = QStringLiteral(MOVARA_ARTIFACT_DIR);
    QDir().mkpath(directory);
    ASSERT_TRUE(window->widget()->grab().save(directory + QStringLiteral("/about.png")));

    testsupport::FakeSendmail sendmail;
    std::shared_ptr<MailComposeViewController> composer = presentComposer();
    ASSERT_NE(composer, nullptr);
    // The composer's geometry matches the window's rectangle once its opening animation ends; a
    // picture taken earlier could show it part of the way.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return composer->view()->widget()->geometry() == window->widget()->rect(); }, kAnimationBoundMs));
    ASSERT_TRUE(window->widget()->grab().save(directory + QStringLiteral("/about-mail.png")));
    std::weak_ptr<ui::ViewController> presented = composer;
    // The composer has to be gone before the share sheet is presented from the same screen, so its
    // dismissal is waited for.
    composer->cancel();
    composer.reset();
    ASSERT_TRUE(dismissed(presented));

    testsupport::click(button("shareMovara"));
    const std::shared_ptr<ui::ViewController> sheet = screen->presentedViewController();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return sheet->view()->widget()->geometry() == window->widget()->rect(); }, kAnimationBoundMs));
    settle();
    ASSERT_TRUE(window->widget()->grab().save(directory + QStringLiteral("/about-share.png")));
}

// The logo tap, the About screen's store control and the list screen's store link are one
// store-page action.
TEST(StorePageAction, TheLogoTheAboutControlAndTheListLinkBehaveAlike)
{
    // The trigger lambdas capture these by reference, so they are declared first and outlive the
    // list.
    auto about = std::make_shared<AboutController>(QStringLiteral("AboutController"), std::nullopt);
    auto list = std::make_shared<movara::ChannelListController>(QStringLiteral("ChannelListController"), std::nullopt);
    auto window = std::make_shared<ui::Window>(QRect(0, 0, 390, 700));
    window->makeKeyAndVisible();

    struct Trigger {
        const char* name;
        std::function<void()> fire;
    };
    const std::vector<Trigger> triggers{
        {"logo tap",
            [&] {
                // Each trigger puts its own screen in the window again, since the one before may
                // have left another there and the click needs a widget on show.
                window->setRootViewController(about);
                settle();
                testsupport::click(about->imvAppLogo()->widget());
            }},
        {"browseSite:",
            [&] {
                window->setRootViewController(about);
                settle();
                testsupport::click(about->view()->widget()->findChild<QPushButton*>(QStringLiteral("storeLink")));
            }},
        {"launchWebsite:",
            [&] {
                window->setRootViewController(list);
                settle();
                testsupport::click(list->view()->widget()->findChild<QPushButton*>(QStringLiteral("storeLink")));
            }},
    };
    // Each trigger fires twice. Online it opens the store page once and shows no alert; offline it
    // opens nothing and shows one alert. The inner braces end one pair of doubles before the next
    // pair is made.
    for (const Trigger& trigger : triggers) {
        {
            testsupport::FixedNetworkStatus network(NetworkStatus::ReachableViaWiFi);
            testsupport::RecordingUrlOpener opener;
            trigger.fire();
            EXPECT_EQ(opener.opened, std::vector<QUrl>{movara::storePageUrl()}) << trigger.name;
            EXPECT_TRUE(testsupport::shownAlerts().empty()) << trigger.name;
        }
        {
            testsupport::FixedNetworkStatus network(NetworkStatus::NotReachable);
            testsupport::RecordingUrlOpener opener;
            trigger.fire();
            EXPECT_TRUE(opener.opened.empty()) << trigger.name;
            const auto alerts = testsupport::shownAlerts();
            ASSERT_EQ(alerts.size(), 1u) << trigger.name;
            EXPECT_EQ(alerts.front()->title(), QStringLiteral("Movara TV")) << trigger.name;
            EXPECT_EQ(alerts.front()->message(), QStringLiteral("Please enable Internet & try again!")) << trigger.name;
            // An alert left up would fail the next trigger's online half, which expects none.
            testsupport::closeAllAlerts();
        }
    }
}

// Press and release are 80 pixels apart in each direction, too far for a tap. Zero status reads
// show that the store action did not start, as opposed to starting and finding no network.
TEST(StorePageAction, ADragOverTheLogoIsNoTap)
{
    auto about = std::make_shared<AboutController>(QStringLiteral("AboutController"), std::nullopt);
    auto window = std::make_shared<ui::Window>(QRect(0, 0, 390, 700));
    window->setRootViewController(about);
    window->makeKeyAndVisible();
    settle();
    testsupport::FixedNetworkStatus network(NetworkStatus::ReachableViaWiFi);
    testsupport::RecordingUrlOpener opener;
    QWidget* logo = about->imvAppLogo()->widget();
    QTest::mousePress(logo, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseMove(logo, QPoint(90, 90));
    QTest::mouseRelease(logo, Qt::LeftButton, Qt::NoModifier, QPoint(90, 90));
    settle();
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_EQ(network.reads(), 0);
}

} // namespace
