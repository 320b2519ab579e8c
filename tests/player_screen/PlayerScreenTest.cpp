/*
 * Drives the real player screen against the loopback streams and checks what a user sees together
 * with the engine's state. The fixture shows a window with a navigation stack, open() pushes a
 * player onto it, and the helpers send mouse events or wait for a state. Engine and main thread
 * work side by side, so most results are polled with qWaitFor, which keeps the event loop running;
 * checks without a wait are for what must already hold when the call returns. Screen objects are
 * reached through the fixture's shared pointers, also after the player has left the stack.
 */
#include <player_screen/PlayerScreenStreams.h>

#include <player/SoundServer.h>
#include <player/engine/Player.h>
#include <player/screen/ActivityIndicator.h>
#include <player/screen/InfoPanel.h>
#include <player/screen/PlayerBars.h>
#include <player/screen/PlayerViewController.h>
#include <player/screen/VideoSurface.h>
#include <support/NavigationTeardown.h>
#include <support/Screens.h>

#include <ui/Application.h>
#include <ui/NavigationController.h>
#include <ui/Window.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <vector>

namespace {

using player::PlayerState;
using player::PlayerViewController;
using playerscreentest::Streams;
using testsupport::settle;

// For waits that take in opening or playing a stream; qWaitFor calls without a limit use Qt's
// default of five seconds.
constexpr int kOpenTimeoutMs = 20000;

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

// A player pushed onto a navigation stack in a shown window, as the channel tab holds it.
class PlayerScreen : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test tries to play
        // streams that were not made.
        ASSERT_TRUE(Streams::shared().ready()) << "ffmpeg could not make the test streams";
        root = std::make_shared<ui::ViewController>();
        root->setTitle(QStringLiteral("Channels"));
        navigation = std::make_shared<ui::NavigationController>(root);
        window = std::make_shared<ui::Window>(QRect(0, 0, 640, 480));
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        settle();
    }

    void TearDown() override { testsupport::closeAlertsAndPopToRoot(*navigation); }

    // Does not wait for the stream, so a test can still look at the screen before it is open. A
    // second call in one test replaces the screen held by the fixture.
    void open(const std::string& url)
    {
        screen = PlayerViewController::create(url, {{std::string(player::kMinBufferedDurationKey), 1.0}});
        navigation->pushViewController(screen, false);
        settle();
    }

    bool waitForState(PlayerState state, int timeoutMs = kOpenTimeoutMs)
    {
        // Events are processed between the looks at the state, so a state that comes and goes
        // between two looks can be missed. Use it for states that last.
        return QTest::qWaitFor([&] { return screen->lastState() == state; }, timeoutMs);
    }

    void openPlaying(const std::string& url)
    {
        open(url);
        // ASSERT needs a function returning void, hence no result here; on a timeout the message
        // gives the state as its number.
        ASSERT_TRUE(waitForState(PlayerState::Playing)) << "still " << static_cast<int>(screen->lastState());
    }

    // A press, a move and a release of the left button across the picture.
    void drag(int fromX, int toX)
    {
        QWidget* surface = screen->surface();
        const int y = surface->height() / 2;
        // Follows Qt's rule for mouse events: a move changes no button, so it names NoButton while
        // the left one stays in the set of held buttons; the release names the left button and
        // leaves the set empty.
        const auto send = [&](QEvent::Type type, int x, Qt::MouseButton button, Qt::MouseButtons buttons) {
            const QPointF at(x, y);
            QMouseEvent event(type, at, surface->mapToGlobal(at), button, buttons, Qt::NoModifier);
            // sendEvent delivers before it returns and does not take the event over, so one on the
            // stack will do.
            QApplication::sendEvent(surface, &event);
        };
        send(QEvent::MouseButtonPress, fromX, Qt::LeftButton, Qt::LeftButton);
        // The pan goes by way of its middle: on a surface 640 wide, a drag from 64 to 384 moves to
        // 224 first.
        send(QEvent::MouseMove, (fromX + toX) / 2, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseMove, toX, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, toX, Qt::LeftButton, Qt::NoButton);
        settle();
    }

    // A single tap on the picture, told once the double-click interval has passed.
    void tapAndWaitForBars(bool shown)
    {
        testsupport::click(screen->surface(), screen->surface()->rect().center() + QPoint(0, 40));
        // barsShown() alone is not enough: the widgets must have followed and the fade must have
        // ended, or the next step would start in the middle of it.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            // The fade over: the bars at rest again, without their opacity effect.
            return screen->barsShown() == shown && screen->topBar()->isVisible() == shown
                && screen->bottomBar()->isVisible() == shown && !screen->topBar()->graphicsEffect()
                && !screen->bottomBar()->graphicsEffect();
        }));
    }

    // Destroyed in reverse order: the fixture lets go of the screen first, then the window, the
    // navigation and the root.
    std::shared_ptr<ui::ViewController> root;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<PlayerViewController> screen;
};

TEST_F(PlayerScreen, AFileStartsWithTheFixedTimesThenCountsItsOwnAndTheSliderFollows)
{
    open(Streams::shared().fileUrl());
    // Before the stream is open: the texts the bar starts with, and the wheel turns.
    EXPECT_EQ(screen->topBar()->elapsedLabel->text(), QStringLiteral("00:00:00"));
    EXPECT_EQ(screen->topBar()->remainingLabel->text(), QStringLiteral("-99:59:59"));
    EXPECT_EQ(screen->topBar()->doneButton->text(), QStringLiteral("Done"));
    ASSERT_TRUE(waitForState(PlayerState::Playing));
    EXPECT_FALSE(screen->activityIndicator()->isAnimating());

    // One hour digit and at most eight seconds, the length of the file. The starting text with its
    // two hour digits does not match, so a label that was never updated fails.
    const QRegularExpression time(QStringLiteral("^0:00:0[0-8]$"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return screen->topBar()->elapsedLabel->text() == QStringLiteral("0:00:02"); }, kOpenTimeoutMs));
    EXPECT_TRUE(time.match(screen->topBar()->elapsedLabel->text()).hasMatch());
    const QString remaining = screen->topBar()->remainingLabel->text();
    EXPECT_TRUE(remaining.startsWith(QLatin1Char('-'))) << remaining.toStdString();
    EXPECT_TRUE(time.match(remaining.mid(1)).hasMatch()) << remaining.toStdString();
    QSlider* slider = screen->topBar()->progressSlider;
    EXPECT_TRUE(slider->isEnabled());
    // Eight seconds times the steps per second, with two steps of room because the length of the
    // made file need not be exactly eight.
    EXPECT_NEAR(slider->maximum(), playerscreentest::kFileSec * player::kProgressStepsPerSec, 2);
    // The label cuts fractions, so "0:00:02" means at least two seconds; one step is left for
    // rounding.
    EXPECT_GE(slider->value(), 2 * player::kProgressStepsPerSec - 1);
}

TEST_F(PlayerScreen, ALiveStreamShowsInfinityAndItsSliderDoesNotSeek)
{
    openPlaying(Streams::shared().liveUrl());
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->topBar()->remainingLabel->text() == QStringLiteral("∞"); }));
    EXPECT_FALSE(screen->topBar()->progressSlider->isEnabled());
    // Without an end there is no duration, and so nothing to count the remaining time or the
    // slider from.
    EXPECT_FALSE(screen->engine()->durationSec());
    const double before = screen->engine()->positionSec();
    screen->forwardDidTouch();
    settle();
    // A forward step is ten seconds. Five is enough room for the stream playing on during settle()
    // and still tells a seek.
    EXPECT_LT(screen->engine()->positionSec(), before + 5);
}

TEST_F(PlayerScreen, ATapFadesBothBarsOutAndInAndTheIdleTimerFollowsThemUntilTheScreenIsLeft)
{
    // Both values are tried because one alone proves little: with false only, a screen that simply
    // cleared the flag on leaving would pass as well.
    for (const bool savedDisabled : {true, false}) {
        SCOPED_TRACE(savedDisabled);
        ui::Application& application = ui::Application::sharedApplication();
        application.setIdleTimerDisabled(savedDisabled);
        openPlaying(Streams::shared().fileUrl());
        EXPECT_TRUE(screen->barsShown());
        // While the player is up its bars decide, so even a saved true is overridden as long as
        // they are shown.
        EXPECT_FALSE(application.isIdleTimerDisabled());

        tapAndWaitForBars(false);
        EXPECT_TRUE(application.isIdleTimerDisabled());
        tapAndWaitForBars(true);
        EXPECT_FALSE(application.isIdleTimerDisabled());

        navigation->popViewControllerAnimated(false);
        settle();
        EXPECT_EQ(application.isIdleTimerDisabled(), savedDisabled);
    }
}

TEST_F(PlayerScreen, TheInfoPanelListsTheStreamAndOpeningOrClosingItPauses)
{
    openPlaying(Streams::shared().fileUrl());
    testsupport::click(screen->topBar()->infoButton);
    ASSERT_TRUE(screen->infoShown());
    EXPECT_TRUE(screen->infoPanel()->isVisible());
    EXPECT_TRUE(screen->isPaused());
    EXPECT_TRUE(waitForState(PlayerState::Paused));

    player::InfoPanel* panel = screen->infoPanel();
    std::vector<QString> sections;
    for (int i = 0; i < panel->topLevelItemCount(); ++i)
        sections.push_back(panel->topLevelItem(i)->text(0));
    EXPECT_EQ(sections,
        (std::vector<QString>{QStringLiteral("General"), QStringLiteral("Video"), QStringLiteral("Audio"),
            QStringLiteral("Subtitles"), QStringLiteral("Metadata")}));
    ASSERT_TRUE(panel->row(QStringLiteral("General"), QStringLiteral("Format")));
    EXPECT_TRUE(
        panel->row(QStringLiteral("General"), QStringLiteral("Format"))->text(1).contains(QStringLiteral("Matroska")));
    ASSERT_TRUE(panel->row(QStringLiteral("General"), QStringLiteral("Bitrate")));
    // The first digit may not be zero, so a bitrate of "0 kb/s" fails.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[1-9][0-9]* kb/s$"))
                    .match(panel->row(QStringLiteral("General"), QStringLiteral("Bitrate"))->text(1))
                    .hasMatch());
    EXPECT_EQ(panel->section(QStringLiteral("Video"))->childCount(), 1);
    EXPECT_TRUE(panel->section(QStringLiteral("Video"))->child(0)->text(0).contains(QStringLiteral("h264")));
    EXPECT_EQ(panel->section(QStringLiteral("Audio"))->childCount(), 1);
    EXPECT_TRUE(panel->row(QStringLiteral("Subtitles"), QStringLiteral("Disable")));
    EXPECT_TRUE(panel->row(QStringLiteral("Metadata"), QStringLiteral("title")));

    // Playing again with the panel open, then closing it: paused again.
    testsupport::click(screen->bottomBar()->playButton);
    EXPECT_FALSE(screen->isPaused());
    EXPECT_TRUE(waitForState(PlayerState::Playing));
    testsupport::click(screen->topBar()->infoButton);
    EXPECT_FALSE(screen->infoShown());
    EXPECT_FALSE(screen->infoPanel()->isVisible());
    EXPECT_TRUE(screen->isPaused());
    EXPECT_TRUE(waitForState(PlayerState::Paused));
}

TEST_F(PlayerScreen, SubtitlesShowAtTheBottomUntilDisableIsChosen)
{
    openPlaying(Streams::shared().fileUrl());
    QLabel* label = screen->subtitleLabel();
    // The first subtitle runs from 0.2 to 3 seconds, so it is looked for from the start of
    // playing.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return label->isVisible() && label->text() == qs(playerscreentest::kFirstSubtitle); }, kOpenTimeoutMs));
    EXPECT_GT(label->geometry().top(), screen->surface()->height() / 2);

    testsupport::click(screen->topBar()->infoButton);
    QTreeWidgetItem* disable = screen->infoPanel()->row(QStringLiteral("Subtitles"), QStringLiteral("Disable"));
    ASSERT_TRUE(disable);
    // An item view takes its clicks through its viewport, and visualItemRect() gives viewport
    // coordinates, so the click must go there and not to the panel.
    QWidget* viewport = screen->infoPanel()->viewport();
    testsupport::click(viewport, screen->infoPanel()->visualItemRect(disable).center());
    EXPECT_FALSE(screen->engine()->subtitlesEnabled());
    EXPECT_FALSE(label->isVisible());
    testsupport::click(screen->topBar()->infoButton);
    // Opening the panel and closing it both pause, so playing has to be started again before the
    // position can move on.
    testsupport::click(screen->bottomBar()->playButton);
    // Past the second subtitle's start, it still does not show.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->engine()->positionSec() > 4.0; }, kOpenTimeoutMs));
    // Four seconds lies within the second subtitle, 3.5 to 7.5, so a label still switched on would
    // be visible now.
    EXPECT_FALSE(label->isVisible());
}

TEST_F(PlayerScreen, AStreamThatCannotBeOpenedShowsTheFailureAlertAndThePlayerStays)
{
    open(Streams::shared().missingUrl());
    ASSERT_TRUE(QTest::qWaitFor([] { return !testsupport::shownAlerts().empty(); }, kOpenTimeoutMs));
    const auto alerts = testsupport::shownAlerts();
    // Fatal, as the alert is indexed right below.
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title(), QStringLiteral("Failure"));
    EXPECT_EQ(alerts[0]->message(), QStringLiteral("Unable to open file"));
    ASSERT_EQ(alerts[0]->numberOfButtons(), 1);
    EXPECT_EQ(alerts[0]->buttonTitleAtIndex(0), QStringLiteral("Close"));
    EXPECT_FALSE(screen->activityIndicator()->isAnimating());

    testsupport::click(testsupport::alertButton(*alerts[0], QStringLiteral("Close")));
    EXPECT_TRUE(testsupport::shownAlerts().empty());
    // Closing the alert does not pop the player; it stays on top of the stack.
    EXPECT_EQ(navigation->topViewController(), screen.get());
}

TEST_F(PlayerScreen, APanSeeksOnlyWhileTheBarsAreHidden)
{
    openPlaying(Streams::shared().fileUrl());
    // Paused, so that only a seek can move the position.
    screen->pause();
    ASSERT_TRUE(waitForState(PlayerState::Paused));
    const int width = screen->surface()->width();

    const double shownAt = screen->engine()->positionSec();
    drag(width / 10, width / 10 + width / 2);
    EXPECT_NEAR(screen->engine()->positionSec(), shownAt, 0.2);

    tapAndWaitForBars(false);
    const double hiddenAt = screen->engine()->positionSec();
    // Half the width: half the stream ahead.
    drag(width / 10, width / 10 + width / 2);
    // Half of eight seconds is four, less one for where the seek lands: from 1.0 the position must
    // pass 4.0. The seek ends some time after the release, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return screen->engine()->positionSec() > hiddenAt + playerscreentest::kFileSec / 2 - 1;
    })) << screen->engine()->positionSec();
    EXPECT_FALSE(screen->barsShown()); // a pan is no tap
}

TEST_F(PlayerScreen, TheRestOfTheBottomBarStepsTenSecondsBothWaysAndSetsTheVolume)
{
    openPlaying(Streams::shared().fileUrl());
    screen->pause();
    testsupport::click(screen->bottomBar()->forwardButton);
    // The step of ten seconds is longer than the file, so from near the start it can only end near
    // the file's end, and the step back must then stop near zero.
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen->engine()->positionSec() > 6.0; }));
    testsupport::click(screen->bottomBar()->rewindButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen->engine()->positionSec() < 1.0; }));
    screen->bottomBar()->volumeSlider->setValue(25);
    // The slider counts in hundredths of the engine's volume: 25 gives 0.25.
    EXPECT_DOUBLE_EQ(screen->engine()->volume(), 0.25);
}

// The slider's volume is the stream's own on the sound server, and the stream opened again
// after the screen was left starts from the slider, not from the server's normal volume.
TEST_F(PlayerScreen, TheVolumeSliderSetsTheSoundServersVolumeOfTheStreamAlsoAfterComingBack)
{
    // Without a sound server there is nothing to ask for a volume, so the test is skipped and not
    // failed.
    if (!playertest::soundServerRunning())
        GTEST_SKIP() << playertest::kNoSoundServer;
    // The sound goes by a name of this test's own, the one the server lists it by.
    struct NamedSound {
        // The members are initialised in this order, so the old texts are saved before the
        // constructor's body sets the new ones. The destructor puts them back on every way out, an
        // early return by ASSERT included. The process id keeps the names of runs side by side
        // apart.
        ui::Application& application = ui::Application::sharedApplication();
        const ui::ApplicationTexts previous = application.texts();
        const QString name = QStringLiteral("screen-volume-test-%1").arg(QCoreApplication::applicationPid());
        NamedSound() { application.setTexts({name, previous.screenSaverInhibitReason, previous.soundDescription}); }
        ~NamedSound() { application.setTexts(previous); }
    } sound;
    const auto onServer = [&](std::vector<int> volumes) {
        // The whole list is compared: {40} means exactly one stream at 40, and {} that the server
        // lists none under this name.
        return QTest::qWaitFor([&] { return playertest::serverVolumesOf(sound.name.toStdString()) == volumes; }, 10000);
    };

    openPlaying(Streams::shared().fileUrl());
    QSlider* slider = screen->bottomBar()->volumeSlider;
    testsupport::click(slider, QPoint(slider->width() / 4, slider->height() / 2));
    // Read back and not worked out, since the value a click gives depends on how the style lays
    // out the groove and the handle.
    const int chosen = slider->value();
    ASSERT_LT(chosen, 100) << "the click did not move the slider";
    EXPECT_TRUE(onServer({chosen}));

    // The view calls are made by hand, so the screen goes through leaving and coming back without
    // being popped.
    screen->sendViewWillDisappear(false);
    screen->sendViewDidDisappear(false);
    EXPECT_TRUE(onServer({}));
    // Set while the server lists no stream, so the value has to be kept by the screen and applied
    // when the next stream is opened.
    slider->setValue(40);
    screen->sendViewWillAppear(false);
    screen->sendViewDidAppear(false);
    // A screen come back to is paused, so the sound needs play() to start.
    screen->play();
    EXPECT_TRUE(onServer({40}));
}

TEST_F(PlayerScreen, TheFourByThreePictureFitsWithBlackBarsAndADoubleTapMakesItFillTheWidth)
{
    openPlaying(Streams::shared().fileUrl());
    // Hidden from the start, so that the check after the double tap shows it did not bring them
    // back.
    screen->showBars(false, false);
    player::VideoSurface* surface = screen->surface();
    const QSize area = surface->size();
    // Compares width/height with 4/3 without dividing. An area of 640 by 480 gives 1920 on both
    // sides and would fail, as there would be no black bars to look for.
    ASSERT_GT(area.width() * 3, area.height() * 4) << "the test wants a window wider than 4:3";

    // Pictures are converted to the wanted size some time after it changes, so a grab made at once
    // could still show the old one. There may also be no picture yet, which is why the pointer is
    // tested first.
    const auto convertedAt = [&](const QSize& size) {
        return QTest::qWaitFor([&] {
            const auto picture = surface->picture();
            return picture && picture->width == size.width() && picture->height == size.height();
        });
    };
    // For an area of 640 by 440 the picture is 440 high and 586 wide, with bars of 27 on the left
    // and right. The tolerance of one takes up integer rounding.
    const QRect fit = surface->pictureRect();
    EXPECT_EQ(fit.height(), area.height());
    EXPECT_NEAR(fit.width(), area.height() * 4 / 3, 1);
    EXPECT_NEAR(fit.left(), (area.width() - fit.width()) / 2, 1);
    ASSERT_TRUE(convertedAt(surface->pictureSizePx()));
    const QImage fitted = surface->grab().toImage();
    // Two pixels from the left edge is inside the black bar when fitted; the same spot must show
    // picture once it fills the width.
    EXPECT_EQ(fitted.pixelColor(2, area.height() / 2), QColor(Qt::black));
    EXPECT_NE(fitted.pixelColor(area.width() / 2, area.height() / 2), QColor(Qt::black));

    QTest::mouseDClick(surface, Qt::LeftButton, Qt::NoModifier, surface->rect().center());
    settle();
    EXPECT_EQ(surface->scaling(), player::VideoScaling::Fill);
    const QRect fill = surface->pictureRect();
    EXPECT_EQ(fill.width(), area.width());
    EXPECT_NEAR(fill.height(), area.width() * 3 / 4, 1);
    // Filling 640 by 440 needs a height of 480, so the picture starts at about -20 and is cut at
    // the top and bottom.
    EXPECT_LT(fill.top(), 0);
    ASSERT_TRUE(convertedAt(surface->pictureSizePx()));
    EXPECT_NE(surface->grab().toImage().pixelColor(2, area.height() / 2), QColor(Qt::black));
    EXPECT_FALSE(screen->barsShown()); // a double tap is no tap

    // The window grows: the picture is converted at the new size.
    window->widget()->resize(800, 560);
    settle();
    EXPECT_EQ(surface->pictureRect().width(), surface->width());
    EXPECT_TRUE(convertedAt(surface->pictureSizePx()));

    QTest::mouseDClick(surface, Qt::LeftButton, Qt::NoModifier, surface->rect().center());
    settle();
    EXPECT_EQ(surface->scaling(), player::VideoScaling::Fit);
}

TEST_F(PlayerScreen, DoneAndTheBackControlBothTakeThePlayerOffAndLeavingStopsIt)
{
    for (const bool viaDone : {true, false}) {
        SCOPED_TRACE(viaDone);
        openPlaying(Streams::shared().fileUrl());
        if (viaDone)
            testsupport::click(screen->topBar()->doneButton);
        else
            testsupport::click(navigation->navigationBar()->backButton());
        ASSERT_TRUE(QTest::qWaitFor([&] { return navigation->viewControllers().size() == 1; }));
        // The engine goes after the pop, not necessarily with it, so this is waited for.
        EXPECT_TRUE(QTest::qWaitFor([&] { return screen->engine() == nullptr; }));
        EXPECT_TRUE(screen->isPaused());
        // The fixture's pointer is the only one left: neither the stack nor a waiting callback
        // keeps the player alive.
        EXPECT_EQ(screen.use_count(), 1);
    }
}

TEST_F(PlayerScreen, ComingBackAfterLeavingOpensTheStreamAgainPausedWhereItWas)
{
    openPlaying(Streams::shared().fileUrl());
    screen->engine()->seek(4.0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->engine()->positionSec() >= 4.0; }));
    screen->sendViewWillDisappear(false);
    screen->sendViewDidDisappear(false);
    EXPECT_EQ(screen->engine(), nullptr);
    screen->sendViewWillAppear(false);
    // The engine is there as soon as the view is about to appear, before it has appeared.
    ASSERT_NE(screen->engine(), nullptr);
    EXPECT_TRUE(waitForState(PlayerState::Paused));
    // Half a second below the 4.0 it was left at, since reopening may land a little earlier;
    // starting again from zero would fail.
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen->engine()->positionSec() >= 3.5; }));
    screen->sendViewDidAppear(false);
}

TEST_F(PlayerScreen, TheAppBecomingInactiveShowsTheBarsAndPauses)
{
    openPlaying(Streams::shared().fileUrl());
    tapAndWaitForBars(false);
    ui::Application::sharedApplication().post(ui::ApplicationNotification::WillResignActive);
    // Checked without a wait: the notification is handled within post(). Only the engine's state
    // and the bars' visibility may follow later.
    EXPECT_TRUE(screen->barsShown());
    EXPECT_TRUE(screen->isPaused());
    EXPECT_TRUE(waitForState(PlayerState::Paused));
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen->topBar()->isVisible(); }));
}

TEST_F(PlayerScreen, LowMemoryFirstDropsTheBufferThenFailsWithOutOfMemoryAndTheViewStays)
{
    openPlaying(Streams::shared().fileUrl());
    // Held so that the comparison at the end is sound: a view freed and made anew could otherwise
    // get the same address.
    const std::shared_ptr<ui::View> view = screen->view();
    ui::Application::sharedApplication().didReceiveMemoryWarning();
    // The first warning only brings the buffer's limit down to zero, with no alert; it takes a
    // second one to end the stream.
    EXPECT_EQ(screen->engine()->settings().maxBufferedDurationSec, 0.0);
    EXPECT_TRUE(testsupport::shownAlerts().empty());
    ui::Application::sharedApplication().didReceiveMemoryWarning();
    ASSERT_TRUE(QTest::qWaitFor([] { return !testsupport::shownAlerts().empty(); }));
    EXPECT_EQ(testsupport::shownAlerts().front()->title(), QStringLiteral("Failure"));
    EXPECT_EQ(testsupport::shownAlerts().front()->message(), QStringLiteral("Out of memory"));
    EXPECT_EQ(testsupport::shownAlerts().front()->buttonTitleAtIndex(0), QStringLiteral("Close"));
    EXPECT_EQ(screen->view(), view);
    EXPECT_EQ(navigation->topViewController(), screen.get());
}

TEST_F(PlayerScreen, Screenshots)
{
    const QString directory = QStringLiteral(MOVARA_ARTIFACT_DIR);
    QDir().mkpath(directory);
    openPlaying(Streams::shared().fileUrl());
    // Waits for a subtitle so that the first picture has one in it; the pause then holds it there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->subtitleLabel()->isVisible(); }, kOpenTimeoutMs));
    screen->pause();
    settle();
    EXPECT_TRUE(window->widget()->grab().save(directory + QStringLiteral("/player-bars.png")));
    tapAndWaitForBars(false);
    EXPECT_TRUE(window->widget()->grab().save(directory + QStringLiteral("/player-no-bars.png")));
    tapAndWaitForBars(true);
    testsupport::click(screen->topBar()->infoButton);
    EXPECT_TRUE(window->widget()->grab().save(directory + QStringLiteral("/player-info.png")));
    navigation->popViewControllerAnimated(false);
    settle();

    open(Streams::shared().missingUrl());
    ASSERT_TRUE(QTest::qWaitFor([] { return !testsupport::shownAlerts().empty(); }, kOpenTimeoutMs));
    settle();
    QPixmap shot = window->widget()->grab();
    {
        // The alert is a window of its own and missing from the grab, so it is painted in where it
        // stands on the screen. The inner scope ends the painter before the pixmap is saved.
        QPainter painter(&shot);
        QDialog* dialog = testsupport::shownAlerts().front()->dialog();
        const QPoint at = window->widget()->mapFromGlobal(dialog->mapToGlobal(QPoint(0, 0)));
        painter.drawPixmap(at, dialog->grab());
    }
    EXPECT_TRUE(shot.save(directory + QStringLiteral("/player-failure.png")));
}

} // namespace
