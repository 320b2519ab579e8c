#include <player/screen/MainThreadListener.h>

#include <QMetaObject>
#include <QObject>

namespace player {

MainThreadListener::MainThreadListener(QObject* receiver, ListenerHandlers handlers)
    : receiver_(receiver)
    , handlers_(std::move(handlers))
{ }

void MainThreadListener::stateChanged(PlayerState state, std::string_view failureMessage)
{
    QMetaObject::invokeMethod(
        receiver_,
        [self = shared_from_this(), state,
            message = QString::fromUtf8(failureMessage.data(), static_cast<qsizetype>(failureMessage.size()))] {
            if (self->handlers_.stateChanged)
                self->handlers_.stateChanged(state, message);
        },
        Qt::QueuedConnection);
}

void MainThreadListener::frameAvailable()
{
    if (framePending_.exchange(true))
        return;
    QMetaObject::invokeMethod(
        receiver_,
        [self = shared_from_this()] {
            self->framePending_ = false;
            if (self->handlers_.frameAvailable)
                self->handlers_.frameAvailable();
        },
        Qt::QueuedConnection);
}

void MainThreadListener::subtitleChanged()
{
    if (subtitlePending_.exchange(true))
        return;
    QMetaObject::invokeMethod(
        receiver_,
        [self = shared_from_this()] {
            self->subtitlePending_ = false;
            if (self->handlers_.subtitleChanged)
                self->handlers_.subtitleChanged();
        },
        Qt::QueuedConnection);
}

} // namespace player
