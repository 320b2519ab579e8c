/*
 * Runs ChannelListProvider against a real HTTP server on loopback and pins which answers become a
 * list and which raise. Most cases are rows of kOutcomes, each with a body, a status and the
 * expected records, which one test sends through fetch() in turn. Further tests check that lists
 * are neither cached nor shared, and that a refused or silent connection raises. The routing is
 * held by scoped HTTP options, which must be alive whenever getChannels() runs.
 */
#include <catalogue/ChannelListProvider.h>
#include <foundation/Exception.h>
#include <movara/BuildSettings.h>
#include <support/LoopbackServer.h>

#include <gtest/gtest.h>

#include <chrono>

namespace {

using movara::Channel;
using movara::ChannelList;
using movara::ChannelListProvider;
using movara::Text;

// The five fields of a record, in order.
using Fields = std::array<Text, 5>;

// Turns a record into a plain array so that whole lists compare with ==. The order here must match
// the order of the expected values in kOutcomes, and an absent field stays nullopt, which differs
// from an empty text.
Fields fieldsOf(const Channel& c)
{
    return {c.channelId(), c.channelName(), c.channelHomepage(), c.channelLogo(), c.channelUrl()};
}

// The channel server, routed to a loopback port; the URL the app asks for stays the same.
class ChannelServer : public testing::Test {
protected:
    // Sets the answer before asking, and uses a new provider each time so that no state of a
    // provider can carry over from one row to the next.
    std::shared_ptr<ChannelList> fetch(std::string body, int status = 200)
    {
        server.setAnswer({status, std::move(body)});
        return ChannelListProvider().getChannels();
    }

    testsupport::LoopbackServer server;
    // Must stay declared after `server`: members are built in order and destroyed in reverse, so
    // the routing is made from a finished server and ends before that server does.
    foundation::ScopedHttpOptions routed{server.routing(testsupport::hostOf(std::string(settings::kChannelServerUrl)))};
};

// Not the same as an empty vector, which stands for a successful answer with no channels.
constexpr auto kRaises = std::nullopt;

// One row of the table, filled by position. In `records`, std::vector<Fields>{} means a list
// without records, while std::vector<Fields>{{}} means one record whose five fields are all
// absent.
struct Outcome {
    const char* what;
    std::string body;
    int status;
    // The records' fields, or kRaises.
    std::optional<std::vector<Fields>> records;
};

// All ten values differ, so a swapped field or record shows up in the comparison. It must be
// defined before kOutcomes, which copies it during initialization.
const std::string kTwo
    = R"([{"id":"1","channelName":"One","channelHomepage":"h1","channelLogo":"l1","channelUrl":"u1"},)"
      R"({"id":"2","channelName":"Two","channelHomepage":"h2","channelLogo":"l2","channelUrl":"u2"}])";

// The depth limit is tested on both sides. The outer array and the object count as two levels, so
// 31 inner arrays make 33 and raise, while 30 make 32 and pass. A single element that is not an
// object rejects the whole list, wherever it stands. A field of the wrong kind only leaves that
// field absent, and a number keeps its spelling, so -1.50e3 becomes the text "-1.50e3". A lone
// surrogate escape becomes U+FFFD, the bytes EF BF BD.
const std::vector<Outcome> kOutcomes = {
    // Answers that give no list raise, so the screen falls back to the built-in list.
    {"not UTF-8 (Latin-1)", "[{\"channelName\":\"Caf\xE9\"}]", 200, kRaises},
    {"empty body", "", 200, kRaises},
    {"whitespace only", " \r\n\t ", 200, kRaises},
    {"syntax error", "[{\"channelName\" \"x\"}]", 200, kRaises},
    {"raw control character in a name", "[{\"channelName\":\"" + std::string(30, 'x') + "\x1c\"}]", 200, kRaises},
    {"ends early", "[{\"channelName\":\"x\"}", 200, kRaises},
    {"a word after the array", "[] x", 200, kRaises},
    {"a second array after the array", "[][]", 200, kRaises},
    {"number out of range", "[{\"id\":1e200}]", 200, kRaises},
    {"bare string", "\"channels\"", 200, kRaises},
    {"bare number", "42", 200, kRaises},
    {"bare true", "true", 200, kRaises},
    {"bare false", "false", 200, kRaises},
    {"bare null", "null", 200, kRaises},
    {"nesting of 33", "[{\"channelName\":" + std::string(31, '[') + std::string(31, ']') + "}]", 200, kRaises},
    {"HTML error page", "<html><body>Bad gateway</body></html>", 502, kRaises},
    {"object with a member", "{\"channels\":[]}", 200, kRaises},
    {"object with a null member", "{\"a\":null}", 200, kRaises},
    {"string element first", "[\"x\",{}]", 200, kRaises},
    {"string element in the middle", "[{},\"x\",{}]", 200, kRaises},
    {"string element last", "[{},{},\"x\"]", 200, kRaises},
    {"number element", "[{},1]", 200, kRaises},
    {"true element", "[true]", 200, kRaises},
    {"null element", "[null]", 200, kRaises},
    {"array element", "[{},[]]", 200, kRaises},
    // Honest lists.
    {"empty array", "[]", 200, std::vector<Fields>{}},
    {"empty array in whitespace", " \n[ ]\n ", 200, std::vector<Fields>{}},
    {"empty object", "{}", 200, std::vector<Fields>{}},
    {"empty object in whitespace", "\t{ }\r\n", 200, std::vector<Fields>{}},
    {"array of objects", kTwo, 200,
        std::vector<Fields>{{"1", "One", "h1", "l1", "u1"}, {"2", "Two", "h2", "l2", "u2"}}},
    {"array sent with an error status", kTwo, 500,
        std::vector<Fields>{{"1", "One", "h1", "l1", "u1"}, {"2", "Two", "h2", "l2", "u2"}}},
    {"trailing line feed", "[{}]\n", 200, std::vector<Fields>{{}}},
    {"empty element", "[{}]", 200, std::vector<Fields>{{}}},
    {"name and URL only", R"([{"channelName":"N","channelUrl":"U"}])", 200,
        std::vector<Fields>{{std::nullopt, "N", std::nullopt, std::nullopt, "U"}}},
    {"further members ignored", R"([{"channelName":"N","country":"X","nested":{"channelUrl":"no"}}])", 200,
        std::vector<Fields>{{std::nullopt, "N", std::nullopt, std::nullopt, std::nullopt}}},
    {"names match case-sensitively", R"([{"channelname":"n","ChannelName":"N","channelName ":"x"}])", 200,
        std::vector<Fields>{{}}},
    {"later duplicate wins", R"([{"channelName":"first","channelName":"second"}])", 200,
        std::vector<Fields>{{std::nullopt, "second", std::nullopt, std::nullopt, std::nullopt}}},
    {"later null duplicate leaves it absent", R"([{"channelName":"first","channelName":null}])", 200,
        std::vector<Fields>{{}}},
    {"equal elements stay two records", R"([{"channelName":"A"},{"channelName":"A"}])", 200,
        std::vector<Fields>{{std::nullopt, "A", std::nullopt, std::nullopt, std::nullopt},
            {std::nullopt, "A", std::nullopt, std::nullopt, std::nullopt}}},
    {"number kept as written", R"([{"id":7,"channelName":-1.50e3}])", 200,
        std::vector<Fields>{{"7", "-1.50e3", std::nullopt, std::nullopt, std::nullopt}}},
    {"booleans, null, arrays and objects leave fields absent",
        R"([{"id":true,"channelName":false,"channelHomepage":null,"channelLogo":["a"],"channelUrl":{"u":"v"}}])", 200,
        std::vector<Fields>{{}}},
    {"empty texts are texts", R"([{"channelName":"","channelUrl":""}])", 200,
        std::vector<Fields>{{std::nullopt, "", std::nullopt, std::nullopt, ""}}},
    {"escapes and non-ASCII", R"([{"channelName":"Caf\u00e9 \"TV\" \u0031","channelUrl":"http:\/\/x"}])", 200,
        std::vector<Fields>{{std::nullopt, "Caf\xC3\xA9 \"TV\" 1", std::nullopt, std::nullopt, "http://x"}}},
    {"lone surrogate escapes, in an ignored member and in a name",
        R"([{"note":"\uDC00","channelName":"A\uD800","channelUrl":"u"}])", 200,
        std::vector<Fields>{{std::nullopt, "A\xEF\xBF\xBD", std::nullopt, std::nullopt, "u"}}},
    {"nesting of exactly 32", "[{\"channelLogo\":" + std::string(30, '[') + std::string(30, ']') + ",\"id\":\"k\"}]",
        200, std::vector<Fields>{{"k", std::nullopt, std::nullopt, std::nullopt, std::nullopt}}},
};

// The status alone does not decide the outcome: kTwo sent with 500 still gives both records.
TEST_F(ChannelServer, EachShapeOfAnswerGivesItsOutcome)
{
    for (const Outcome& row : kOutcomes) {
        SCOPED_TRACE(row.what);
        // Rows that raise go through fetch() too, so they count as requests in the total below.
        if (!row.records) {
            EXPECT_THROW(fetch(row.body, row.status), foundation::Exception);
            continue;
        }
        const auto channels = fetch(row.body, row.status);
        ASSERT_TRUE(channels);
        std::vector<Fields> got;
        for (const auto& channel : *channels)
            got.push_back(fieldsOf(*channel));
        EXPECT_EQ(got, *row.records);
    }
    // One request per row, including those that raise, so a silent retry after a bad answer would
    // make the count too high.
    EXPECT_EQ(server.requestCount(), static_cast<int>(kOutcomes.size()));
    EXPECT_EQ(server.lastMethod(), "GET");
    EXPECT_EQ(server.lastPath(), "/movaratvserver");
}

TEST_F(ChannelServer, EveryCallMakesANewRequestAndANewList)
{
    server.setAnswer({200, kTwo});
    ChannelListProvider provider;
    const auto first = provider.getChannels();
    const auto second = provider.getChannels();
    EXPECT_EQ(server.requestCount(), 2);
    ASSERT_EQ(first->size(), 2u);
    ASSERT_EQ(second->size(), 2u);
    // These two lines compare pointers, so a cached list or a shared record would fail even with
    // equal contents; the line after them compares the contents.
    EXPECT_NE(first, second);
    EXPECT_NE((*first)[0], (*second)[0]);
    EXPECT_EQ(fieldsOf(*(*first)[1]), fieldsOf(*(*second)[1]));
}

TEST_F(ChannelServer, TheListIsTheOnlyHolderOfItsRecords)
{
    auto channels = fetch(kTwo);
    // The provider was a temporary inside fetch() and is gone, so a count above one would reveal
    // another owner.
    EXPECT_EQ(channels.use_count(), 1);
    // A weak pointer does not add to the use count, so the one owner counted next is the list's
    // own entry.
    std::weak_ptr<Channel> record = (*channels)[0];
    EXPECT_EQ(record.use_count(), 1);
    channels.reset();
    EXPECT_TRUE(record.expired());
}

TEST(ChannelServerUnreachable, NoAnswerRaises)
{
    const std::string host = testsupport::hostOf(std::string(settings::kChannelServerUrl));
    {
        foundation::HttpOptions refused;
        refused.connectTo = {host + ":80:127.0.0.1:" + std::to_string(testsupport::closedPort())};
        foundation::ScopedHttpOptions routed(refused);
        EXPECT_THROW(ChannelListProvider().getChannels(), foundation::Exception);
    }
    {
        testsupport::SilentServer silent;
        foundation::HttpOptions stalled;
        // This server never answers, so only the stall timeout ends the request; one second keeps
        // the test short.
        stalled.stallTimeout = std::chrono::seconds(1);
        stalled.connectTo = {host + ":80:127.0.0.1:" + std::to_string(silent.port())};
        foundation::ScopedHttpOptions routed(stalled);
        EXPECT_THROW(ChannelListProvider().getChannels(), foundation::Exception);
    }
}

TEST(ChannelServerUrl, IsPlainHttpOnTheDefaultPortWithTheServersPath)
{
    // The routing for port 80 in the test above relies on this URL being plain http without a
    // port. With another scheme or port the entry would not match, and the request would leave for
    // the real host.
    const std::string url(settings::kChannelServerUrl);
    EXPECT_EQ(url.rfind("http://", 0), 0u);
    const std::string host = testsupport::hostOf(url);
    EXPECT_EQ(host.find(':'), std::string::npos);
    // Rebuilding the URL from its host also rules out a query, a fragment or a longer path.
    EXPECT_EQ(url, "http://" + host + "/movaratvserver");
}

} // namespace
