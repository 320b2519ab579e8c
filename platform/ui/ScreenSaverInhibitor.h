// Keeps the desktop from blanking or locking the screen, through the session bus's
// org.freedesktop.ScreenSaver service. Where there is no session bus or no such service the
// wish is only kept as state.
#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace ui {

class ScreenSaverInhibitor {
public:
    ScreenSaverInhibitor() = default;
    ~ScreenSaverInhibitor();
    ScreenSaverInhibitor(const ScreenSaverInhibitor&) = delete;
    ScreenSaverInhibitor& operator=(const ScreenSaverInhibitor&) = delete;

    // The texts the desktop is given with the next inhibition: who asks, and why.
    void setApplication(QString applicationName, QString reason);

    bool isInhibited() const { return wanted_; }
    // Asks the service without waiting for its answer.
    void setInhibited(bool inhibited);
    // The service's cookie for our inhibition, once it has answered.
    std::optional<uint> cookie() const { return cookie_; }

private:
    void release();

    QString applicationName_;
    QString reason_;
    bool wanted_ = false;
    bool requestPending_ = false;
    std::optional<uint> cookie_;
    QObject context_; // ends the pending answers' handlers with this object
};

} // namespace ui
