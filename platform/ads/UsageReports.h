// The usage-report session over the Matomo Tracking HTTP API. A visit starts with the
// session, is kept alive with pings while the app is active, pauses when the app resigns
// active, resumes when it becomes active again and ends when it terminates; the session
// follows the application's notifications by itself. Reports wait in a bounded queue while
// they cannot be sent and go out together in one bulk request.
#pragma once

#include <ads/AdSettings.h>

#include <ui/Application.h>

#include <QString>
#include <QTimer>
#include <QUrlQuery>

#include <cstddef>
#include <deque>
#include <memory>

namespace ads {

class HttpWorker;

class UsageReports {
public:
    UsageReports(HttpWorker& worker, AdSettings settings);
    ~UsageReports();

    // Starts the visit with the analytics key, sent with every report. Does nothing when no
    // tracker is set, or when a session has already started.
    void start(const QString& analyticsKey);

    // Reports waiting to be sent (or being sent).
    std::size_t queuedReports() const { return queue_.size(); }

private:
    void follow(ui::ApplicationNotification notification);
    void event(const QString& action, bool newVisit = false);
    void ping();
    void enqueue(QUrlQuery query);
    void send();
    void sent(std::size_t count, long status);

    HttpWorker& worker_;
    AdSettings settings_;
    QString analyticsKey_;
    QString visitorId_;
    bool started_ = false;
    bool paused_ = false;
    bool sending_ = false;
    std::deque<QString> queue_; // each a query text, oldest first
    QTimer pingTimer_;
    QTimer retryTimer_;
    ui::Application::Observation observation_;
};

} // namespace ads
