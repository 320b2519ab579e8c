// The application object: Qt's main loop with the app's delegate, the idle timer, opening
// URLs outside the app and the low-memory notification. One shared instance per process.
#pragma once

#include <ui/ApplicationNotification.h>

#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <cstdint>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace ui {

class Application;
class DesktopLifeCycle;
class ScreenSaverInhibitor;

// What the app is told as it starts and as it leaves and comes back to the front.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    virtual bool applicationDidFinishLaunchingWithOptions(Application& application, const QVariantMap& launchOptions)
        = 0;
    virtual void applicationWillResignActive(Application&) { }
    virtual void applicationDidEnterBackground(Application&) { }
    virtual void applicationWillEnterForeground(Application&) { }
    virtual void applicationDidBecomeActive(Application&) { }
    virtual void applicationWillTerminate(Application&) { }
};

// The app's own texts that the desktop shows for it: its name, why it keeps the screen from
// blanking while the idle timer is disabled, and what its sound is in the desktop's mixer.
struct ApplicationTexts {
    QString name;
    QString screenSaverInhibitReason;
    QString soundDescription;
};

class Application {
public:
    using Observer = std::function<void(ApplicationNotification)>;

    // Keeps an observer registered for its own lifetime.
    class Observation {
    public:
        Observation() = default;
        Observation(Observation&& other) noexcept;
        Observation& operator=(Observation&& other) noexcept;
        ~Observation();

    private:
        friend class Application;
        explicit Observation(std::uint64_t id)
            : id_(id)
        { }
        std::uint64_t id_ = 0;
    };

    static Application& sharedApplication();
    ~Application();

    const ApplicationTexts& texts() const { return texts_; }
    // Takes effect for the next inhibition of the screensaver.
    void setTexts(ApplicationTexts texts);

    const std::shared_ptr<ApplicationDelegate>& delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<ApplicationDelegate> delegate) { delegate_ = std::move(delegate); }

    // Runs Qt's main loop (a QApplication must exist): the delegate hears of the launch once
    // the loop has started, then of every change of the application's state; the desktop's
    // low-memory warnings reach didReceiveMemoryWarning. Returns the loop's result.
    int run();
    // From now on the desktop's events (focus, minimising, quitting) post the changes of
    // state; run() starts this, tests may start it without a loop.
    void followDesktopEvents();

    // The observer hears of each change of state, after the delegate, until the returned
    // observation ends.
    [[nodiscard]] Observation observe(Observer observer);

    // Tells the delegate, then every observer, of the change. The desktop's own events post
    // these while the main loop runs; tests post them directly.
    void post(ApplicationNotification notification);

    // While disabled the desktop neither blanks nor locks the screen.
    bool isIdleTimerDisabled() const;
    void setIdleTimerDisabled(bool disabled);

    // Hands the URL to the desktop's handler (or the opener a test put in force); its answer.
    bool openURL(const QUrl& url);

    // Memory runs low: every screen whose view is not shown unloads it.
    // The desktop's low-memory monitor sends this while the main loop runs.
    void didReceiveMemoryWarning();

private:
    Application();

    ApplicationTexts texts_;
    std::shared_ptr<ApplicationDelegate> delegate_;
    std::unique_ptr<ScreenSaverInhibitor> inhibitor_;
    std::unique_ptr<DesktopLifeCycle> lifeCycle_;
    std::vector<std::pair<std::uint64_t, Observer>> observers_;
    std::uint64_t nextObserverId_ = 1;
};

// The process's main: makes the QApplication with the app's look and texts, then runs the
// shared application with the delegate that makeDelegate gives.
int applicationMain(int argc, char** argv, ApplicationTexts texts,
    const std::function<std::shared_ptr<ApplicationDelegate>()>& makeDelegate);

} // namespace ui
