// Hears the desktop's low-memory monitor (org.freedesktop.LowMemoryMonitor, the service GLib's
// memory monitor listens to) and passes each of its warnings on. Without that service, or
// without the bus, no warning ever comes.
#pragma once

#include <QDBusConnection>
#include <QObject>

#include <functional>

namespace ui {

class LowMemoryMonitor : public QObject {
    Q_OBJECT

public:
    // Listens on the given bus (the system bus, where the service lives).
    LowMemoryMonitor(QDBusConnection bus, std::function<void()> onWarning);
    ~LowMemoryMonitor() override;

    // Whether it is listening: the bus is there and took the subscription.
    bool isListening() const { return listening_; }

private Q_SLOTS:
    void lowMemoryWarning(uchar level);

private:
    QDBusConnection bus_;
    std::function<void()> onWarning_;
    bool listening_ = false;
};

} // namespace ui
