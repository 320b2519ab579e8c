#include <ui/ScreenSaverInhibitor.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace ui {
namespace {

const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kInterface = QStringLiteral("org.freedesktop.ScreenSaver");

} // namespace

void ScreenSaverInhibitor::setApplication(QString applicationName, QString reason)
{
    applicationName_ = std::move(applicationName);
    reason_ = std::move(reason);
}

ScreenSaverInhibitor::~ScreenSaverInhibitor()
{
    // The service drops our inhibition by itself when our bus connection ends; a running
    // application still releases it at once.
    if (QCoreApplication::instance())
        release();
}

void ScreenSaverInhibitor::setInhibited(bool inhibited)
{
    if (inhibited == wanted_)
        return;
    wanted_ = inhibited;
    if (!inhibited) {
        release();
        return;
    }
    if (requestPending_ || cookie_)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Inhibit"));
    call << applicationName_ << reason_;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), &context_);
    requestPending_ = true;
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &context_, [this](QDBusPendingCallWatcher* answer) {
        answer->deleteLater();
        requestPending_ = false;
        const QDBusPendingReply<uint> reply = *answer;
        if (reply.isError())
            return;
        cookie_ = reply.value();
        // Switched back while the service was answering.
        if (!wanted_)
            release();
    });
}

void ScreenSaverInhibitor::release()
{
    if (!cookie_)
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("UnInhibit"));
    call << *cookie_;
    cookie_.reset();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected())
        bus.asyncCall(call);
}

} // namespace ui
