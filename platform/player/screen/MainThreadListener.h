// Carries what the engine tells, on its own threads, over to the main thread without ever
// blocking those threads: new pictures and subtitle changes are coalesced (at most one
// hand-over of each kind waits at a time, and it reads the latest), state changes arrive
// one by one, in order.
#pragma once

#include <player/engine/PlayerListener.h>

#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class QObject;

namespace player {

struct ListenerHandlers {
    std::function<void(PlayerState, const QString&)> stateChanged;
    std::function<void()> frameAvailable;
    std::function<void()> subtitleChanged;
};

class MainThreadListener : public PlayerListener, public std::enable_shared_from_this<MainThreadListener> {
public:
    // The handlers run on the receiver's thread, the main thread. The receiver must outlive
    // every player that calls this listener: hand-overs still waiting when it goes are
    // dropped with it.
    MainThreadListener(QObject* receiver, ListenerHandlers handlers);

    void stateChanged(PlayerState state, std::string_view failureMessage) override;
    void frameAvailable() override;
    void subtitleChanged() override;

private:
    // Queues one call of the handler unless one is already waiting; the flag is this
    // listener's own, which the queued call keeps alive.
    void handOverLatest(std::atomic<bool>& pending, std::function<void()> ListenerHandlers::*handler);

    QObject* const receiver_;
    const ListenerHandlers handlers_;
    std::atomic<bool> framePending_{false};
    std::atomic<bool> subtitlePending_{false};
};

} // namespace player
