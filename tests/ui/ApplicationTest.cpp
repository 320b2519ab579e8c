/*
 * Exercises the application object and the low memory monitor with a running Qt event loop and the
 * session bus. The bus tests play the desktop service themselves on a second, named connection,
 * and skip when there is no bus. Replies and signals are handled while the loop runs, so the tests
 * wait with qWaitFor or qWait before they compare. The application is one object shared by the
 * tests, so a test that sets texts or a delegate puts them back at its end.
 */
#include <support/RecordingUrlOpener.h>

#include <ui/Application.h>

#include <optional>
#include <ui/LowMemoryMonitor.h>
#include <vector>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using ui::Application;

// The desktop's screensaver as the session bus offers it, on a connection of its own. It
// records only the calls of this process: other suites running beside it share the bus.
class FakeScreenSaver : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    std::vector<QString> calls;

public Q_SLOTS:
    // A call from another process gets its cookie like any other; it is just left out of the
    // record.
    uint Inhibit(const QString& application, const QString& reason)
    {
        if (fromThisProcess())
            calls.push_back(QStringLiteral("Inhibit ") + application + QStringLiteral(" / ") + reason);
        // A fixed cookie lets the test recognise it when it comes back in UnInhibit.
        return 42;
    }
    void UnInhibit(uint cookie)
    {
        if (fromThisProcess())
            calls.push_back(QStringLiteral("UnInhibit %1").arg(cookie));
    }

private:
    // message() describes the call being handled, so this works only inside a slot called over the
    // bus. Its service is the caller's unique bus name, which equals baseService() when the call
    // came from this process's shared session connection.
    bool fromThisProcess() const { return message().service() == QDBusConnection::sessionBus().baseService(); }
};

TEST(ApplicationTest, OpenUrlHandsTheUrlToTheOpenerAndGivesItsAnswer)
{
    const QUrl url(QStringLiteral("https://play.google.com/store/apps/details?id=tv.movara.android"));
    {
        // The block ends this opener before the refusing one is made, so each records just the URL
        // meant for it.
        testsupport::RecordingUrlOpener accepting(true);
        EXPECT_TRUE(Application::sharedApplication().openURL(url));
        EXPECT_EQ(accepting.opened, (std::vector<QUrl>{url}));
    }
    testsupport::RecordingUrlOpener refusing(false);
    EXPECT_FALSE(Application::sharedApplication().openURL(url));
    // A refusal changes the answer and not the delivery: the opener still received the URL once.
    EXPECT_EQ(refusing.opened.size(), 1u);
}

TEST(ApplicationTest, TheIdleTimerIsKeptAsStateWithoutAScreenSaverService)
{
    Application& application = Application::sharedApplication();
    EXPECT_FALSE(application.isIdleTimerDisabled());
    application.setIdleTimerDisabled(true);
    // Runs the loop for a moment, so that an error reply from the bus could arrive; the flag has
    // to stay set regardless.
    QTest::qWait(50);
    EXPECT_TRUE(application.isIdleTimerDisabled());
    application.setIdleTimerDisabled(false);
    EXPECT_FALSE(application.isIdleTimerDisabled());
}

TEST(ApplicationTest, DisablingTheIdleTimerInhibitsTheScreenSaverOnTheSessionBus)
{
    if (!QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "no session bus (scripts/test starts one)";
    // A named connection is separate from the shared session connection and has its own unique
    // name, so the two sides of the test are distinct peers on the bus.
    QDBusConnection service = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("screensaver"));
    FakeScreenSaver screenSaver;
    // The object is registered before the service name, so a caller that finds the name also finds
    // the object.
    ASSERT_TRUE(service.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &screenSaver,
        QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));

    Application& application = Application::sharedApplication();
    // The app hands in its own texts; the platform has none of its own.
    const ui::ApplicationTexts previous = application.texts();
    // The first two texts come back below as the application and the reason of the Inhibit call.
    application.setTexts({QStringLiteral("Movara TV"), QStringLiteral("Watching live TV"), QStringLiteral("Live TV")});
    application.setIdleTimerDisabled(true);
    // Repeating the same value must not inhibit twice; the record below holds a single Inhibit.
    application.setIdleTimerDisabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !screenSaver.calls.empty(); }, 5000));
    // The wait above ends at the first call. These extra 50 ms give a wrong second one time to
    // show up before the exact comparison.
    QTest::qWait(50);
    EXPECT_EQ(screenSaver.calls, (std::vector<QString>{QStringLiteral("Inhibit Movara TV / Watching live TV")}));

    application.setIdleTimerDisabled(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return screenSaver.calls.size() == 2; }, 5000));
    EXPECT_EQ(screenSaver.calls.back(), QStringLiteral("UnInhibit 42"));

    // Switched on again before the service answered: the inhibition is released on arrival.
    screenSaver.calls.clear();
    application.setIdleTimerDisabled(true);
    application.setIdleTimerDisabled(false);
    // The two calls awaited are one Inhibit and its release. The release needs the cookie from the
    // reply, so it can follow only after that reply was handled, although the timer is already
    // enabled again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return screenSaver.calls.size() == 2; }, 5000));
    EXPECT_EQ(screenSaver.calls.back(), QStringLiteral("UnInhibit 42"));
    EXPECT_FALSE(application.isIdleTimerDisabled());
    application.setTexts(previous);

    // The name goes before the object, so no caller is led by the name to a path with nothing on
    // it.
    service.unregisterService(QStringLiteral("org.freedesktop.ScreenSaver"));
    service.unregisterObject(QStringLiteral("/org/freedesktop/ScreenSaver"));
    QDBusConnection::disconnectFromBus(QStringLiteral("screensaver"));
}

TEST(LowMemoryMonitorTest, TheServicesWarningsArePassedOnAndItsAllClearIsNot)
{
    if (!QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "no session bus (scripts/test starts one)";
    // The service, on a connection of its own; the monitor listens on the session bus here.
    QDBusConnection service = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("lowmemory"));
    // Owning this name is what makes signals from this connection count. The forged message
    // further down has the same path, interface and member but comes from a connection without the
    // name.
    ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.LowMemoryMonitor")));
    int warnings = 0;
    ui::LowMemoryMonitor monitor(QDBusConnection::sessionBus(), [&] { ++warnings; });
    ASSERT_TRUE(monitor.isListening());

    auto send = [&](uchar level) {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/LowMemoryMonitor"),
            QStringLiteral("org.freedesktop.LowMemoryMonitor"), QStringLiteral("LowMemoryWarning"));
        // A uchar is marshalled as a D-Bus byte; a plain int would give the signal a different
        // signature.
        signal << QVariant::fromValue(level);
        // ASSERT_TRUE returns from the lambda only, so after a failed send the test itself goes on
        // to its waits.
        ASSERT_TRUE(service.send(signal));
    };
    send(0);
    send(100);
    // The bus keeps the order of messages from one sender, so when level 100 has raised the count
    // to 1, level 0 was already delivered and did not count.
    EXPECT_TRUE(QTest::qWaitFor([&] { return warnings == 1; }, 5000));
    send(255);
    EXPECT_TRUE(QTest::qWaitFor([&] { return warnings == 2; }, 5000));
    // Leaves time for a warning delivered twice to push the count past 2.
    QTest::qWait(50);
    EXPECT_EQ(warnings, 2);

    // The same signal from anyone but the service is not heard.
    QDBusMessage forged = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/LowMemoryMonitor"),
        QStringLiteral("org.freedesktop.LowMemoryMonitor"), QStringLiteral("LowMemoryWarning"));
    forged << QVariant::fromValue(uchar(255));
    QDBusConnection other = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("forger"));
    ASSERT_TRUE(other.send(forged));
    // There is no event to wait for when nothing should happen, so the test allows a fixed time
    // and then checks that the count is still 2.
    QTest::qWait(200);
    EXPECT_EQ(warnings, 2);

    QDBusConnection::disconnectFromBus(QStringLiteral("forger"));
    service.unregisterService(QStringLiteral("org.freedesktop.LowMemoryMonitor"));
    QDBusConnection::disconnectFromBus(QStringLiteral("lowmemory"));
}

TEST(LowMemoryMonitorTest, WithoutABusItDoesNotListen)
{
    // A QDBusConnection made from a name that was never connected is a disconnected one, which
    // gives the monitor no bus even where a session bus runs.
    ui::LowMemoryMonitor monitor(QDBusConnection(QStringLiteral("never-connected")), [] {});
    EXPECT_FALSE(monitor.isListening());
}

// A delegate that records the launch and ends the loop from it.
class QuittingDelegate : public ui::ApplicationDelegate {
public:
    bool applicationDidFinishLaunchingWithOptions(Application& application, const QVariantMap& options) override
    {
        ++launches;
        launchedWith = &application;
        optionsWereEmpty = options.isEmpty();
        // QCoreApplication::exit does nothing before the loop runs. The zero timer puts it off
        // until the loop handles events, and run() then returns 7.
        QTimer::singleShot(0, [] { QCoreApplication::exit(7); });
        return true;
    }

    int launches = 0;
    Application* launchedWith = nullptr;
    bool optionsWereEmpty = false;
};

TEST(ApplicationTest, RunTellsTheDelegateOfTheLaunchOnceTheLoopRuns)
{
    auto delegate = std::make_shared<QuittingDelegate>();
    Application& application = Application::sharedApplication();
    application.setDelegate(delegate);
    // Setting a delegate does not launch anything; the count goes from 0 to 1 inside run().
    EXPECT_EQ(delegate->launches, 0);
    EXPECT_EQ(application.run(), 7);
    EXPECT_EQ(delegate->launches, 1);
    EXPECT_EQ(delegate->launchedWith, &application);
    EXPECT_TRUE(delegate->optionsWereEmpty);
    // The application outlives this test, so the delegate is taken off it before the next one
    // starts.
    application.setDelegate(nullptr);
}

// A delegate that records which changes of state it heard of, in order.
class RecordingDelegate : public ui::ApplicationDelegate {
public:
    explicit RecordingDelegate(std::vector<QString>& heard)
        : heard_(heard)
    { }
    bool applicationDidFinishLaunchingWithOptions(Application&, const QVariantMap&) override { return true; }
    void applicationWillResignActive(Application&) override { heard_.push_back(QStringLiteral("delegate resign")); }
    void applicationDidBecomeActive(Application&) override { heard_.push_back(QStringLiteral("delegate active")); }

private:
    // Borrowed from the test, so it must outlive the delegate; the test takes the delegate off the
    // application while the vector still exists.
    std::vector<QString>& heard_;
};

TEST(ApplicationTest, ObserversHearEachChangeAfterTheDelegateUntilTheirObservationEnds)
{
    using ui::ApplicationNotification;
    std::vector<QString> heard;
    Application& application = Application::sharedApplication();
    application.setDelegate(std::make_shared<RecordingDelegate>(heard));
    // Declared ahead of the first observer, whose callback refers to it, and left empty until the
    // second observation is made.
    std::optional<Application::Observation> second;
    {
        const Application::Observation first = application.observe([&](ApplicationNotification n) {
            heard.push_back(QStringLiteral("first %1").arg(static_cast<int>(n)));
            // Ending another observation while being told: that one is not told any more.
            second.reset();
        });
        // Comes after the first observer, which ends this observation during the first post. That
        // is why no "second" entry appears for either post.
        second = application.observe(
            [&](ApplicationNotification n) { heard.push_back(QStringLiteral("second %1").arg(static_cast<int>(n))); });
        application.post(ApplicationNotification::WillResignActive);
        application.post(ApplicationNotification::DidBecomeActive);
    }
    // By now the first observation ended with its block and the second is empty. RecordingDelegate
    // does not override anything for termination, so this post adds no entry.
    application.post(ApplicationNotification::WillTerminate);
    application.setDelegate(nullptr);
    // The numbers are the notification's enumerator values: WillResignActive is 0 and
    // DidBecomeActive is 3. Each change has the delegate's entry ahead of the observer's.
    const std::vector<QString> expected{QStringLiteral("delegate resign"), QStringLiteral("first 0"),
        QStringLiteral("delegate active"), QStringLiteral("first 3")};
    EXPECT_EQ(heard, expected);
}

} // namespace

namespace {

// The desktop's own events, on a real window, as the app hears of them.
TEST(DesktopLifeCycleTest, FocusMinimisingAndQuittingAreTheAppsChangesOfState)
{
    using ui::ApplicationNotification;
    Application& application = Application::sharedApplication();
    application.followDesktopEvents();
    std::vector<ApplicationNotification> heard;
    // Declared after heard, so the observation ends before the vector its callback writes to is
    // destroyed.
    const Application::Observation observation
        = application.observe([&](ApplicationNotification change) { heard.push_back(change); });

    QWidget window;
    window.resize(320, 480);
    window.show();
    window.activateWindow();
    // Both waits come before the clear, so that notifications from first showing the window do not
    // end up in the next comparison.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::applicationState() == Qt::ApplicationActive; }, 5000));
    heard.clear();

    window.showMinimized();
    // Waits for at least two rather than exactly two, so that a surplus notification ends the wait
    // and fails the comparison of the whole list.
    EXPECT_TRUE(QTest::qWaitFor([&] { return heard.size() >= 2; }, 5000));
    EXPECT_EQ(heard,
        (std::vector<ApplicationNotification>{
            ApplicationNotification::WillResignActive, ApplicationNotification::DidEnterBackground}));

    heard.clear();
    window.showNormal();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return heard.size() >= 2; }, 5000));
    EXPECT_EQ(heard,
        (std::vector<ApplicationNotification>{
            ApplicationNotification::WillEnterForeground, ApplicationNotification::DidBecomeActive}));

    // The loop ends: the app is told it terminates.
    heard.clear();
    // quit has no effect before exec has started, so it is queued for the loop to run first.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
    QCoreApplication::exec();
    EXPECT_EQ(heard, std::vector<ApplicationNotification>{ApplicationNotification::WillTerminate});
}

} // namespace

#include "ApplicationTest.moc"
