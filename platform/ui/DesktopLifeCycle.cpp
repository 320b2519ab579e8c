/*
 * Turns Qt's focus, window-state and quit events into the app's notifications. Focus arrives by a
 * signal, minimising also by an event filter that leads to a look at all windows. Both routes end
 * in change(), which drops what is already known, so overlapping reports are told once. Quitting
 * is posted directly.
 */
#include <ui/DesktopLifeCycle.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace ui {

// An application already active at this point gets no DidBecomeActive until it has first lost the
// focus.
DesktopLifeCycle::DesktopLifeCycle(std::function<void(ApplicationNotification)> post)
    : post_(std::move(post))
    , active_(QGuiApplication::applicationState() == Qt::ApplicationActive)
{
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        switch (state) {
        case Qt::ApplicationActive: focusGained(); break;
        case Qt::ApplicationInactive: focusLost(); break;
        case Qt::ApplicationHidden:
        case Qt::ApplicationSuspended: minimised(); break;
        }
    });
    QObject::connect(
        qApp, &QCoreApplication::aboutToQuit, this, [this] { post_(ApplicationNotification::WillTerminate); });
    // A filter on the application object sees the events of its other objects too, hence the
    // checks for a window in eventFilter().
    qApp->installEventFilter(this);
}

bool DesktopLifeCycle::eventFilter(QObject* watched, QEvent* event)
{
    // A change of state comes in steps (the widget's, then the window system's echo): the
    // windows are looked at once the steps in hand have arrived.
    if (event->type() == QEvent::WindowStateChange && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->isWindow() && !reviewPending_) {
        // Further events before the timer fires share this one review.
        reviewPending_ = true;
        QTimer::singleShot(0, this, [this] {
            reviewPending_ = false;
            reviewWindows();
        });
    }
    return QObject::eventFilter(watched, event);
}

void DesktopLifeCycle::reviewWindows()
{
    bool anyShown = false;
    bool allMinimised = true;
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        // Dialogs and popups do not count. A minimised window still counts as visible in Qt, so it
        // gets past this test.
        if (!widget->isVisible() || widget->windowType() != Qt::Window)
            continue;
        anyShown = true;
        allMinimised = allMinimised && widget->isMinimized();
    }
    // With no window shown, allMinimised is still true from its start value and would wrongly read
    // as minimised.
    if (!anyShown)
        return;
    if (allMinimised) {
        minimised();
        return;
    }
    restored();
    // Some window systems keep the focus with a window through its minimising.
    if (QGuiApplication::applicationState() == Qt::ApplicationActive)
        focusGained();
}

void DesktopLifeCycle::focusGained()
{
    // Coming from the background, this posts WillEnterForeground before DidBecomeActive; otherwise
    // it does nothing.
    restored();
    change(active_, true, ApplicationNotification::DidBecomeActive);
}

void DesktopLifeCycle::focusLost()
{
    change(active_, false, ApplicationNotification::WillResignActive);
}

void DesktopLifeCycle::minimised()
{
    // Resigning comes first; if the focus was already lost, only DidEnterBackground is posted.
    focusLost();
    change(inBackground_, true, ApplicationNotification::DidEnterBackground);
}

void DesktopLifeCycle::restored()
{
    change(inBackground_, false, ApplicationNotification::WillEnterForeground);
}

void DesktopLifeCycle::change(bool& state, bool value, ApplicationNotification notification)
{
    if (state == value)
        return;
    // Set before posting, so a handler that leads back here finds the new state and the change is
    // not told twice.
    state = value;
    post_(notification);
}

} // namespace ui
