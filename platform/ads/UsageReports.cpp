/*
 * Turns session events into tracking queries and delivers them oldest first. event() and ping()
 * begin a query, enqueue() completes it and stores it as text, send() puts the whole queue into
 * one request, and sent() removes what was delivered and calls send() for whatever came in
 * meanwhile. sending_ allows one request at a time, so the reports under way are always the front
 * of the queue.
 */
#include <ads/HttpWorker.h>
#include <ads/UsageReports.h>

#include <reachability/Reachability.h>
#include <ui/Screen.h>

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

namespace ads {
namespace {

// The page the events are recorded on: the app itself, named by its bundle.
const QString kAppUrl = QStringLiteral("https://movara-tv/");
const QString kEventCategory = QStringLiteral("Session");

// Adds one digit a round, so leading zeros are kept and the length is exact: a draw of 11 adds
// "b", a draw of 0 adds "0".
QString randomHex(int digits)
{
    QString text;
    for (int i = 0; i < digits; ++i)
        text.append(QString::number(QRandomGenerator::global()->bounded(16), 16));
    return text;
}

} // namespace

// The visitor id is drawn here and not stored anywhere, so it lasts as long as this object. Matomo
// expects 16 hexadecimal digits for it.
UsageReports::UsageReports(HttpWorker& worker, AdSettings settings)
    : worker_(worker)
    , settings_(std::move(settings))
    , visitorId_(randomHex(16))
{
    pingTimer_.setInterval(settings_.pingInterval);
    QObject::connect(&pingTimer_, &QTimer::timeout, [this] { ping(); });
    // Fires once per start; send() and sent() start it again while reports cannot get through.
    retryTimer_.setSingleShot(true);
    retryTimer_.setInterval(settings_.reportRetryInterval);
    QObject::connect(&retryTimer_, &QTimer::timeout, [this] { send(); });
}

UsageReports::~UsageReports() = default;

void UsageReports::start(const QString& analyticsKey)
{
    if (started_ || settings_.trackerUrl.empty() || settings_.trackerSiteId.empty())
        return;
    // Not reset when the visit ends, so one object serves one visit. The key below must be set
    // before the first event, as enqueue() copies it into each report.
    started_ = true;
    analyticsKey_ = analyticsKey;
    observation_ = ui::Application::sharedApplication().observe(
        [this](ui::ApplicationNotification notification) { follow(notification); });
    event(QStringLiteral("start"), true);
    pingTimer_.start();
}

void UsageReports::follow(ui::ApplicationNotification notification)
{
    switch (notification) {
    case ui::ApplicationNotification::WillResignActive:
        // A repeated notification is ignored, so pauses and resumes alternate and the ping timer
        // runs only while the app is active.
        if (paused_)
            return;
        paused_ = true;
        pingTimer_.stop();
        event(QStringLiteral("pause"));
        break;
    case ui::ApplicationNotification::DidBecomeActive:
        if (!paused_)
            return;
        paused_ = false;
        event(QStringLiteral("resume"));
        pingTimer_.start();
        break;
    case ui::ApplicationNotification::WillTerminate:
        pingTimer_.stop();
        event(QStringLiteral("end"));
        observation_ = {};
        break;
    case ui::ApplicationNotification::DidEnterBackground:
    case ui::ApplicationNotification::WillEnterForeground: break;
    }
}

void UsageReports::event(const QString& action, bool newVisit)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("e_c"), kEventCategory);
    query.addQueryItem(QStringLiteral("e_a"), action);
    if (newVisit)
        query.addQueryItem(QStringLiteral("new_visit"), QStringLiteral("1"));
    enqueue(std::move(query));
}

void UsageReports::ping()
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("ping"), QStringLiteral("1"));
    enqueue(std::move(query));
}

void UsageReports::enqueue(QUrlQuery query)
{
    // A full queue drops the new report and keeps the old ones: with a limit of 3 and 3 waiting,
    // the fourth is lost. The call to send() still gives the waiting ones a chance to go.
    if (queue_.size() >= settings_.reportQueueLimit) {
        send();
        return;
    }
    const QSize screen = ui::Screen::mainScreen().bounds().size();
    query.addQueryItem(QStringLiteral("idsite"), QString::fromStdString(settings_.trackerSiteId));
    query.addQueryItem(QStringLiteral("rec"), QStringLiteral("1"));
    query.addQueryItem(QStringLiteral("apiv"), QStringLiteral("1"));
    query.addQueryItem(QStringLiteral("_id"), visitorId_);
    query.addQueryItem(QStringLiteral("url"), kAppUrl);
    query.addQueryItem(QStringLiteral("res"), QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height()));
    query.addQueryItem(QStringLiteral("dimension1"), analyticsKey_);
    // When the report was made: it may wait in the queue a while before it is sent.
    query.addQueryItem(QStringLiteral("cdt"), QString::number(QDateTime::currentSecsSinceEpoch()));
    query.addQueryItem(QStringLiteral("send_image"), QStringLiteral("0"));
    query.addQueryItem(QStringLiteral("rand"), randomHex(8));
    // Stored fully encoded, so send() can put the text behind a "?" in a URL or in the JSON list
    // as it is.
    queue_.push_back(query.toString(QUrl::FullyEncoded));
    send();
}

void UsageReports::send()
{
    if (sending_ || queue_.empty())
        return;
    if (reachability::currentNetworkStatusSource().currentStatus() == reachability::NetworkStatus::NotReachable) {
        // A running timer is left alone; restarting it for each new report would keep pushing the
        // retry back.
        if (!retryTimer_.isActive())
            retryTimer_.start();
        return;
    }
    HttpRequest request;
    request.timeout = settings_.requestTimeout;
    request.maxBodyBytes = 64 * 1024;
    // Fixed now, because reports may join the back of the queue before the answer comes.
    const std::size_t count = queue_.size();
    // A single report goes as a GET with its query in the URL; two or more go as one POST holding
    // {"requests":["?...","?..."]}.
    if (count == 1) {
        request.url = settings_.trackerUrl + "?" + queue_.front().toStdString();
    } else {
        QJsonArray requests;
        for (const QString& query : queue_)
            requests.append(QStringLiteral("?") + query);
        request.method = "POST";
        request.url = settings_.trackerUrl;
        request.headers = {"Content-Type: application/json"};
        request.body = QJsonDocument(QJsonObject{{QStringLiteral("requests"), requests}})
                           .toJson(QJsonDocument::Compact)
                           .toStdString();
    }
    sending_ = true;
    worker_.submit(std::move(request), [this, count](HttpResponse response) { sent(count, response.status); });
}

void UsageReports::sent(std::size_t count, long status)
{
    // Cleared first, or every later send() would return at once.
    sending_ = false;
    // Kept for a later try when the tracker could not take them; a refusal (4xx) will not
    // change on a retry, so those reports are let go.
    if (status == 0 || status >= 500) {
        if (!retryTimer_.isActive())
            retryTimer_.start();
        return;
    }
    // With 2 reports sent and 1 added meanwhile, the queue holds 3: the first 2 go and send()
    // takes the third. A refusal such as 404 ends here just like a 200.
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(std::min(count, queue_.size())));
    send();
}

} // namespace ads
