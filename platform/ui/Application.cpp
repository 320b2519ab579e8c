/*
 * Joins Qt's main loop to the app's delegate, its observers and its screens. applicationMain()
 * makes the QApplication, sets look, texts and delegate, and enters run(), which starts following
 * the desktop's events and queues the launch call. Changes of state pass through post(), to the
 * delegate first and then to the observers. Observers are kept under ids, and an Observation
 * removes its entry by id when it ends.
 */
#include <ui/Application.h>

#include <ui/Appearance.h>
#include <ui/DesktopLifeCycle.h>
#include <ui/LowMemoryMonitor.h>
#include <ui/ScreenSaverInhibitor.h>
#include <ui/UrlOpener.h>
#include <ui/ViewController.h>
#include <ui/ViewControllerRegistry.h>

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
    : inhibitor_(std::make_unique<ScreenSaverInhibitor>())
{ }

// Defined here because the header only declares the types behind the unique pointers, and deleting
// them needs their full definitions.
Application::~Application() = default;

void Application::setTexts(ApplicationTexts texts)
{
    texts_ = std::move(texts);
    inhibitor_->setApplication(texts_.name, texts_.screenSaverInhibitReason);
}

int Application::run()
{
    followDesktopEvents();
    // The warnings are heard while the loop runs, which is the only time they can arrive.
    const LowMemoryMonitor lowMemory(QDBusConnection::systemBus(), [this] { didReceiveMemoryWarning(); });
    // The zero timer fires once exec() is processing events, so a delegate that quits during
    // launch ends the loop; a quit before exec() would have no effect.
    QTimer::singleShot(0, qApp, [this] {
        if (delegate_)
            delegate_->applicationDidFinishLaunchingWithOptions(*this, QVariantMap());
    });
    return QApplication::exec();
}

void Application::followDesktopEvents()
{
    // Called again, this keeps the first tracker; a second one beside it would post each change
    // twice.
    if (!lifeCycle_)
        lifeCycle_ = std::make_unique<DesktopLifeCycle>([this](ApplicationNotification change) { post(change); });
}

Application::Observation Application::observe(Observer observer)
{
    // Ids start at 1 and go up, which leaves 0 to mark an Observation that holds nothing.
    const std::uint64_t id = nextObserverId_++;
    observers_.emplace_back(id, std::move(observer));
    return Observation(id);
}

void Application::post(ApplicationNotification notification)
{
    if (delegate_) {
        switch (notification) {
        case ApplicationNotification::WillResignActive: delegate_->applicationWillResignActive(*this); break;
        case ApplicationNotification::DidEnterBackground: delegate_->applicationDidEnterBackground(*this); break;
        case ApplicationNotification::WillEnterForeground: delegate_->applicationWillEnterForeground(*this); break;
        case ApplicationNotification::DidBecomeActive: delegate_->applicationDidBecomeActive(*this); break;
        case ApplicationNotification::WillTerminate: delegate_->applicationWillTerminate(*this); break;
        }
    }
    // An observer may end its own or another's observation while it is told: each one still
    // registered when its turn comes hears it.
    std::vector<std::uint64_t> ids;
    // Going by ids keeps the round valid while observers_ changes. With 1, 2 and 3 registered, if
    // 1 ends 2, then 2 is not found and 3 is still told; one added meanwhile waits for the next
    // notification.
    for (const auto& entry : observers_)
        ids.push_back(entry.first);
    for (const std::uint64_t id : ids) {
        const auto found
            = std::find_if(observers_.begin(), observers_.end(), [id](const auto& entry) { return entry.first == id; });
        if (found != observers_.end()) {
            // Called through a copy: ending its own observation, or adding another, could destroy
            // or move the stored function while it runs.
            const Observer observer = found->second;
            observer(notification);
        }
    }
}

// The source is left with 0, so its destructor removes nothing.
Application::Observation::Observation(Observation&& other) noexcept
    : id_(std::exchange(other.id_, 0))
{ }

Application::Observation& Application::Observation::operator=(Observation&& other) noexcept
{
    if (this != &other) {
        // Takes over the old id and unregisters it at the end of this block. Overwriting id_ alone
        // would leave the old observer registered with no handle to end it.
        Observation ended(std::move(*this));
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

Application::Observation::~Observation()
{
    if (id_ == 0)
        return;
    auto& observers = Application::sharedApplication().observers_;
    observers.erase(
        std::remove_if(observers.begin(), observers.end(), [this](const auto& entry) { return entry.first == id_; }),
        observers.end());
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
    for (ViewController* controller : registeredViewControllers())
        if (isViewControllerRegistered(controller))
            controller->didReceiveMemoryWarning();
}

int applicationMain(int argc, char** argv, ApplicationTexts texts,
    const std::function<std::shared_ptr<ApplicationDelegate>()>& makeDelegate)
{
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(texts.name);
    appearance::install(application);
    Application& shared = Application::sharedApplication();
    shared.setTexts(std::move(texts));
    // makeDelegate runs only now, with the QApplication in place, as no widget can be made before
    // it.
    shared.setDelegate(makeDelegate());
    const int result = shared.run();
    // The shared object is static and outlives the local QApplication, so it lets go of the
    // delegate while Qt is still up.
    shared.setDelegate(nullptr);
    return result;
}

} // namespace ui
