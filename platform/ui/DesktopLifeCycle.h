// The application's changes of state, read from the desktop's own events: the app's windows
// losing and gaining the focus, a window being minimised and restored, the app quitting.
// Each change is told once, in the order a phone app hears them (resigning active before
// entering the background; entering the foreground before becoming active).
#pragma once

#include <ui/ApplicationNotification.h>

#include <QObject>

#include <functional>

namespace ui {

class DesktopLifeCycle : public QObject {
public:
    // Listens to the running QGuiApplication from now on; post hears each change.
    explicit DesktopLifeCycle(std::function<void(ApplicationNotification)> post);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusGained();
    void focusLost();
    void minimised();
    void restored();
    // Sets the state and tells the change, only when the state is not already so.
    void change(bool& state, bool value, ApplicationNotification notification);
    // Whether the app's windows are all minimised, once the window system has settled.
    void reviewWindows();

    std::function<void(ApplicationNotification)> post_;
    bool active_ = false;
    bool inBackground_ = false;
    bool reviewPending_ = false;
};

} // namespace ui
