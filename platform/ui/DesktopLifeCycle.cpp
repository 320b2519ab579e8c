#include <ui/DesktopLifeCycle.h>

#include <QGuiApplication>
#include <QWidget>
#include <QWindowStateChangeEvent>

namespace ui {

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
    qApp->installEventFilter(this);
}

bool DesktopLifeCycle::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange && watched->isWidgetType()) {
        const auto* widget = static_cast<QWidget*>(watched);
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        if (widget->isWindow()) {
            if (widget->windowState() & Qt::WindowMinimized)
                minimised();
            else if (change->oldState() & Qt::WindowMinimized)
                restored();
        }
    }
    return QObject::eventFilter(watched, event);
}

void DesktopLifeCycle::focusGained()
{
    restored();
    if (active_)
        return;
    active_ = true;
    post_(ApplicationNotification::DidBecomeActive);
}

void DesktopLifeCycle::focusLost()
{
    if (!active_)
        return;
    active_ = false;
    post_(ApplicationNotification::WillResignActive);
}

void DesktopLifeCycle::minimised()
{
    focusLost();
    if (inBackground_)
        return;
    inBackground_ = true;
    post_(ApplicationNotification::DidEnterBackground);
}

void DesktopLifeCycle::restored()
{
    if (!inBackground_)
        return;
    inBackground_ = false;
    post_(ApplicationNotification::WillEnterForeground);
}

} // namespace ui
