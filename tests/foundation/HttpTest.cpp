#include <foundation/Http.h>
#include <support/LoopbackServer.h>

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace {

const std::string kHost = "channels.test.example";

TEST(HttpGet, DefaultsGiveUpOnlyAfterAMinuteWithoutData)
{
    EXPECT_EQ(foundation::HttpOptions::current().connectTimeout, 60s);
    EXPECT_EQ(foundation::HttpOptions::current().stallTimeout, 60s);
    EXPECT_TRUE(foundation::HttpOptions::current().connectTo.empty());
}

TEST(HttpGet, GivesTheBodyWhateverTheStatus)
{
    testsupport::LoopbackServer server;
    foundation::ScopedHttpOptions routed(server.routing(kHost));
    for (int status : {200, 404, 500}) {
        server.setAnswer({status, "body " + std::to_string(status), "text/plain"});
        EXPECT_EQ(foundation::httpGet("http://" + kHost + "/movaratvserver"), "body " + std::to_string(status));
    }
    EXPECT_EQ(server.lastMethod(), "GET");
    EXPECT_EQ(server.lastPath(), "/movaratvserver");
    // One request for each status shows that the 404 and 500 answers are not retried.
    EXPECT_EQ(server.requestCount(), 3);
}

TEST(HttpGet, AnEmptyBodyIsAnAnswer)
{
    testsupport::LoopbackServer server;
    foundation::ScopedHttpOptions routed(server.routing(kHost));
    server.setAnswer({204, "", "text/plain"});
    // An optional holding "" equals "", but an empty optional does not, so this tells an empty
    // answer from none.
    EXPECT_EQ(foundation::httpGet("http://" + kHost + "/"), "");
}

TEST(HttpGet, ARefusedConnectionIsNoAnswer)
{
    foundation::HttpOptions options;
    // The entry reads host, port, then the address and port to connect to instead.
    options.connectTo = {kHost + ":80:127.0.0.1:" + std::to_string(testsupport::closedPort())};
    foundation::ScopedHttpOptions routed(options);
    EXPECT_EQ(foundation::httpGet("http://" + kHost + "/movaratvserver"), std::nullopt);
}

TEST(HttpGet, AServerThatNeverAnswersIsNoAnswerOnceTheStallTimeRunsOut)
{
    testsupport::SilentServer server;
    foundation::HttpOptions options;
    // Shortens the 60 s default so that the silent server is given up on quickly.
    options.stallTimeout = 1s;
    options.connectTo = {kHost + ":80:127.0.0.1:" + std::to_string(server.port())};
    foundation::ScopedHttpOptions routed(options);
    EXPECT_EQ(foundation::httpGet("http://" + kHost + "/movaratvserver"), std::nullopt);
}

TEST(HttpGet, ScopedOptionsAreRestored)
{
    {
        foundation::HttpOptions options;
        options.stallTimeout = 3s;
        foundation::ScopedHttpOptions scoped(options);
        EXPECT_EQ(foundation::HttpOptions::current().stallTimeout, 3s);
    }
    EXPECT_EQ(foundation::HttpOptions::current().stallTimeout, 60s);
}

} // namespace
