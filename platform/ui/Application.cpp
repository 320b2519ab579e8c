#include "Application.h"

#include "Appearance.h"
#include "LowMemoryMonitor.h"
#include "ScreenSaverInhibitor.h"
#include "UrlOpener.h"
#include "ViewController.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>

namespace ui {

Application& Application::sharedApplication()
{
    static Application application;
    return application;
}

Application::Application()
    : inhibitor_(
        std::make_unique<ScreenSaverInhibitor>(QStringLiteral("Movara TV"), QStringLiteral("Watching live TV")))
{ }

Application::~Application() = default;

int Application::run()
{
    connectStateChanges();
    // The warnings are heard while the loop runs, which is the only time they can arrive.
    const LowMemoryMonitor lowMemory(QDBusConnection::systemBus(), [this] { didReceiveMemoryWarning(); });
    QTimer::singleShot(0, qApp, [this] {
        if (delegate_)
            delegate_->applicationDidFinishLaunchingWithOptions(*this, QVariantMap());
    });
    return QApplication::exec();
}

void Application::connectStateChanges()
{
    if (stateChangesConnected_)
        return;
    stateChangesConnected_ = true;
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, qApp, [this](Qt::ApplicationState state) {
        if (!delegate_)
            return;
        if (state == Qt::ApplicationActive) {
            if (inBackground_)
                delegate_->applicationWillEnterForeground(*this);
            inBackground_ = false;
            active_ = true;
            delegate_->applicationDidBecomeActive(*this);
            return;
        }
        if (active_)
            delegate_->applicationWillResignActive(*this);
        active_ = false;
        if ((state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended) && !inBackground_) {
            inBackground_ = true;
            delegate_->applicationDidEnterBackground(*this);
        }
    });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [this] {
        if (delegate_)
            delegate_->applicationWillTerminate(*this);
    });
}

bool Application::isIdleTimerDisabled() const
{
    return inhibitor_->isInhibited();
}

void Application::setIdleTimerDisabled(bool disabled)
{
    inhibitor_->setInhibited(disabled);
}

bool Application::openURL(const QUrl& url)
{
    return currentUrlOpener().openURL(url);
}

void Application::didReceiveMemoryWarning()
{
    // A screen may let another go while it unloads; only those still registered are told.
    const std::vector<ViewController*> snapshot = viewControllers_;
    for (ViewController* controller : snapshot)
        if (std::find(viewControllers_.begin(), viewControllers_.end(), controller) != viewControllers_.end())
            controller->didReceiveMemoryWarning();
}

void Application::addViewController(ViewController* controller)
{
    viewControllers_.push_back(controller);
}

void Application::removeViewController(ViewController* controller)
{
    viewControllers_.erase(
        std::remove(viewControllers_.begin(), viewControllers_.end(), controller), viewControllers_.end());
}

int applicationMain(int argc, char** argv, const std::function<std::shared_ptr<ApplicationDelegate>()>& makeDelegate)
{
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Movara TV"));
    appearance::install(application);
    Application& shared = Application::sharedApplication();
    shared.setDelegate(makeDelegate());
    const int result = shared.run();
    shared.setDelegate(nullptr);
    return result;
}

} // namespace ui
