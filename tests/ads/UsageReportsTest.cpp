// Usage reports against a Matomo-style tracking endpoint on 127.0.0.1.
#include <ads/AdFixtures.h>
#include <ads/NetworkAdService.h>

#include <support/FixedNetworkStatus.h>

#include <ui/Application.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

using adtest::RecordingServer;
using adtest::waitUntil;
using reachability::NetworkStatus;
using ui::ApplicationNotification;

// The key handed to startSession, which the reports are expected to carry back as dimension1.
const QString kKey = QStringLiteral("MOVARATV0APPKEY00001");

QUrlQuery queryOf(const std::string& text)
{
    return QUrlQuery(QString::fromStdString(text));
}

// The reports a request carries: its own query, or each entry of a bulk request.
std::vector<QUrlQuery> reportsOf(const adtest::RecordedRequest& request)
{
    // A GET holds one report in its query. Other requests are read as bulk JSON; a body without a
    // "requests" array gives an empty list, because each Qt step falls back to an empty value.
    if (request.method == "GET")
        return {queryOf(request.query)};
    std::vector<QUrlQuery> reports;
    const QJsonArray entries = QJsonDocument::fromJson(QByteArray::fromStdString(request.body))
                                   .object()
                                   .value(QStringLiteral("requests"))
                                   .toArray();
    // Each entry is a string such as "?idsite=7&rec=1"; mid(1) takes off the "?", which would
    // otherwise become part of the first key.
    for (const QJsonValue& entry : entries)
        reports.push_back(QUrlQuery(entry.toString().mid(1)));
    return reports;
}

// Flattens the requests into one list in order of arrival, so a test can compare a whole visit
// whether it came singly or in bulk. A report with a "ping" key counts as "ping"; the others give
// their e_a value, empty when absent.
QStringList actionsOf(const std::vector<adtest::RecordedRequest>& requests)
{
    QStringList actions;
    for (const adtest::RecordedRequest& request : requests) {
        for (const QUrlQuery& report : reportsOf(request))
            actions << (report.hasQueryItem(QStringLiteral("ping")) ? QStringLiteral("ping")
                                                                    : report.queryItemValue(QStringLiteral("e_a")));
    }
    return actions;
}

// Goes through the shared application, so the tests also depend on the service listening to these
// notifications itself.
void post(ApplicationNotification notification)
{
    ui::Application::sharedApplication().post(notification);
}

class UsageReports : public testing::Test {
protected:
    // A fresh copy on each call, so a waiting loop sees new arrivals. Requests to other paths are
    // left out.
    std::vector<adtest::RecordedRequest> reports() const { return server.requestsTo(adtest::kTrackerPath); }

    RecordingServer server;
    testsupport::FixedNetworkStatus network{NetworkStatus::ReachableViaWiFi};
};

// Four reports come from six steps, startSession and five notifications. DidEnterBackground and
// WillEnterForeground add nothing, so the count goes from 2 to 3 across the three posts after the
// pause. Each wait lets a report land before the next is made, which keeps each one in its own
// GET, where the last loop reads it.
TEST_F(UsageReports, AVisitStartsPausesResumesAndEndsWithTheApplicationsNotifications)
{
    ads::NetworkAdService service(adtest::settingsFor(server));
    service.startSession(kKey);
    ASSERT_TRUE(waitUntil([&] { return reports().size() == 1; }));

    const adtest::RecordedRequest start = reports()[0];
    EXPECT_EQ(start.method, "GET");
    const QUrlQuery query = queryOf(start.query);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("idsite")), QStringLiteral("7"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("rec")), QStringLiteral("1"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("apiv")), QStringLiteral("1"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("new_visit")), QStringLiteral("1"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("e_c")), QStringLiteral("Session"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("e_a")), QStringLiteral("start"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("dimension1")), kKey);
    // The form of the id is checked here; the loop below compares its value across the reports.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{16}$"))
                    .match(query.queryItemValue(QStringLiteral("_id")))
                    .hasMatch());
    EXPECT_FALSE(query.queryItemValue(QStringLiteral("cdt")).isEmpty());

    post(ApplicationNotification::WillResignActive);
    ASSERT_TRUE(waitUntil([&] { return reports().size() == 2; }));
    post(ApplicationNotification::DidEnterBackground);
    post(ApplicationNotification::WillEnterForeground);
    post(ApplicationNotification::DidBecomeActive);
    ASSERT_TRUE(waitUntil([&] { return reports().size() == 3; }));
    post(ApplicationNotification::WillTerminate);
    ASSERT_TRUE(waitUntil([&] { return reports().size() == 4; }));

    EXPECT_EQ(actionsOf(reports()),
        (QStringList{
            QStringLiteral("start"), QStringLiteral("pause"), QStringLiteral("resume"), QStringLiteral("end")}));
    for (const adtest::RecordedRequest& report : reports()) {
        EXPECT_EQ(
            queryOf(report.query).queryItemValue(QStringLiteral("_id")), query.queryItemValue(QStringLiteral("_id")));
        EXPECT_EQ(queryOf(report.query).queryItemValue(QStringLiteral("dimension1")), kKey);
    }
}

TEST_F(UsageReports, PingsKeepTheVisitAliveOnlyWhileActive)
{
    ads::AdSettings settings = adtest::settingsFor(server);
    settings.pingInterval = std::chrono::milliseconds(100);
    ads::NetworkAdService service(settings);
    service.startSession(kKey);
    ASSERT_TRUE(waitUntil([&] { return actionsOf(reports()).count(QStringLiteral("ping")) >= 2; }));

    post(ApplicationNotification::WillResignActive);
    // The pause must be in before the pings are counted, or a ping sent just ahead of it could
    // arrive later and pass for one sent while paused.
    ASSERT_TRUE(waitUntil([&] { return actionsOf(reports()).contains(QStringLiteral("pause")); }));
    const qsizetype pingsWhilePaused = actionsOf(reports()).count(QStringLiteral("ping"));
    // The wait is expected to run out. 400 ms spans four ping intervals of 100 ms, so a timer
    // still running would show itself.
    EXPECT_FALSE(waitUntil([&] { return actionsOf(reports()).count(QStringLiteral("ping")) > pingsWhilePaused; }, 400));

    post(ApplicationNotification::DidBecomeActive);
    ASSERT_TRUE(waitUntil([&] { return actionsOf(reports()).count(QStringLiteral("ping")) > pingsWhilePaused; }));
}

TEST_F(UsageReports, ReportsMadeOfflineArriveLaterInOneBulkRequestInOrder)
{
    // Set before the service exists, so that even the start report has to wait in the queue.
    network.set(NetworkStatus::NotReachable);
    ads::NetworkAdService service(adtest::settingsFor(server));
    service.startSession(kKey);
    post(ApplicationNotification::WillResignActive);
    post(ApplicationNotification::DidBecomeActive);
    EXPECT_FALSE(waitUntil([&] { return !server.requests().empty(); }, 200));
    EXPECT_EQ(service.usageReports().queuedReports(), 3u);

    // A cellular connection counts as reachable too. The pause posted next joins the three waiting
    // reports, and the four leave in one POST, oldest first.
    network.set(NetworkStatus::ReachableViaWWAN);
    post(ApplicationNotification::WillResignActive);
    ASSERT_TRUE(waitUntil([&] { return service.usageReports().queuedReports() == 0; }));
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_EQ(reports()[0].method, "POST");
    EXPECT_EQ(reports()[0].contentType, "application/json");
    EXPECT_EQ(actionsOf(reports()),
        (QStringList{
            QStringLiteral("start"), QStringLiteral("pause"), QStringLiteral("resume"), QStringLiteral("pause")}));
}

// Seven reports are made against a limit of 3: start, then pause and resume three times. The first
// three stay and the later four are dropped, so a full queue keeps its oldest entries.
TEST_F(UsageReports, ReportsPastTheQueuesBoundAreDroppedQuietly)
{
    network.set(NetworkStatus::NotReachable);
    ads::AdSettings settings = adtest::settingsFor(server);
    settings.reportQueueLimit = 3;
    ads::NetworkAdService service(settings);
    service.startSession(kKey);
    for (int i = 0; i < 3; ++i) {
        post(ApplicationNotification::WillResignActive);
        post(ApplicationNotification::DidBecomeActive);
    }
    EXPECT_EQ(service.usageReports().queuedReports(), 3u);

    network.set(NetworkStatus::ReachableViaWiFi);
    // This pause finds the queue still full and is dropped as well, yet it sets off the sending of
    // the three that are held.
    post(ApplicationNotification::WillResignActive);
    ASSERT_TRUE(waitUntil([&] { return service.usageReports().queuedReports() == 0; }));
    EXPECT_EQ(actionsOf(reports()),
        (QStringList{QStringLiteral("start"), QStringLiteral("pause"), QStringLiteral("resume")}));
}

TEST_F(UsageReports, AReportTheTrackerCouldNotTakeIsSentAgainLater)
{
    ads::AdSettings settings = adtest::settingsFor(server);
    settings.reportRetryInterval = std::chrono::milliseconds(100);
    bool failing = true;
    std::mutex mutex;
    // The server runs the handler on its own thread while the test changes the flag, so both sides
    // take the mutex.
    server.setHandler([&](const adtest::RecordedRequest&) {
        std::lock_guard lock(mutex);
        return testsupport::Answer{failing ? 503 : 204, {}, "text/plain"};
    });
    ads::NetworkAdService service(settings);
    service.startSession(kKey);
    ASSERT_TRUE(waitUntil([&] { return reports().size() == 1; }));
    {
        std::lock_guard lock(mutex);
        failing = false;
    }
    ASSERT_TRUE(waitUntil([&] { return service.usageReports().queuedReports() == 0; }));
    // The server records failed attempts as well, so one report appears twice: once answered with
    // 503 and once with 204.
    EXPECT_EQ(actionsOf(reports()), (QStringList{QStringLiteral("start"), QStringLiteral("start")}));
}

// A 400 answer takes the report off the queue, where the 503 above keeps it for another attempt.
TEST_F(UsageReports, AReportTheTrackerRefusedIsLetGo)
{
    ads::AdSettings settings = adtest::settingsFor(server);
    settings.reportRetryInterval = std::chrono::milliseconds(100);
    server.setHandler([](const adtest::RecordedRequest&) { return testsupport::Answer{400, {}, "text/plain"}; });
    ads::NetworkAdService service(settings);
    service.startSession(kKey);
    ASSERT_TRUE(waitUntil([&] { return reports().size() == 1; }));
    ASSERT_TRUE(waitUntil([&] { return service.usageReports().queuedReports() == 0; }));

    // The next report goes out alone, and nothing is tried again.
    post(ApplicationNotification::WillResignActive);
    ASSERT_TRUE(waitUntil([&] { return reports().size() == 2; }));
    // Four retry intervals pass without a third request. The GET checked next also shows that the
    // refused report was gone, since two waiting reports would have left as one bulk POST.
    EXPECT_FALSE(waitUntil([&] { return reports().size() > 2; }, 400));
    EXPECT_EQ(reports()[1].method, "GET");
    EXPECT_EQ(actionsOf(reports()), (QStringList{QStringLiteral("start"), QStringLiteral("pause")}));
}

struct EmptySetting {
    const char* name;
    bool noUrl;
    bool noSite;
};

class WithoutTracker : public UsageReports, public testing::WithParamInterface<EmptySetting> { };

// Either setting missing is enough to turn reporting off. Pings every 50 ms have about six chances
// to show within the 300 ms wait, and the empty queue shows that reports are not being held for
// later.
TEST_P(WithoutTracker, NothingLeavesTheMachine)
{
    ads::AdSettings settings = adtest::settingsFor(server);
    if (GetParam().noUrl)
        settings.trackerUrl.clear();
    if (GetParam().noSite)
        settings.trackerSiteId.clear();
    settings.pingInterval = std::chrono::milliseconds(50);
    ads::NetworkAdService service(settings);
    service.startSession(kKey);
    post(ApplicationNotification::WillResignActive);
    post(ApplicationNotification::DidBecomeActive);
    post(ApplicationNotification::WillTerminate);
    EXPECT_FALSE(waitUntil([&] { return !server.requests().empty(); }, 300));
    EXPECT_EQ(service.usageReports().queuedReports(), 0u);
}

// The last argument ends the test's name with the row's, as in "NoSiteId". Google Test wants these
// names unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(UsageReports, WithoutTracker,
    testing::Values(EmptySetting{"NoTrackerUrl", true, false}, EmptySetting{"NoSiteId", false, true}),
    [](const testing::TestParamInfo<EmptySetting>& info) { return std::string(info.param.name); });

} // namespace
