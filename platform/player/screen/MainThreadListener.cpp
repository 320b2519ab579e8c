/*
 * Passes player notifications to handlers in the thread the receiver lives in, through queued
 * calls. State changes are delivered one by one, while frame and subtitle news is merged, so a
 * slow event loop does not pile up calls. The object must be owned by a shared_ptr, as each queued
 * call holds a reference to it.
 */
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
    handOverLatest(framePending_, &ListenerHandlers::frameAvailable);
}

void MainThreadListener::subtitleChanged()
{
    handOverLatest(subtitlePending_, &ListenerHandlers::subtitleChanged);
}

void MainThreadListener::handOverLatest(std::atomic<bool>& pending, std::function<void()> ListenerHandlers::*handler)
{
    // Three notifications before the loop runs give one handler call. The captured reference stays
    // valid because self keeps its owner alive.
    if (pending.exchange(true))
        return;
    QMetaObject::invokeMethod(
        receiver_,
        [self = shared_from_this(), &pending, handler] {
            // Cleared before the handler reads, so that news arriving meanwhile comes again.
            pending = false;
            if (self->handlers_.*handler)
                (self->handlers_.*handler)();
        },
        Qt::QueuedConnection);
}

} // namespace player
