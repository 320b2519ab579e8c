/*
 * Checks the built-in channel list, which is joined by index from the names in ChannelList.plist
 * and the URLs in ChannelUrl.plist. The fixture makes a temporary directory the main bundle; a
 * test writes one or both files there and then calls initializeOfflineChannelList(). Each call
 * reads the files again, so a test can change one file and call once more while the other keeps
 * its content. The last test uses no fixture and reads the default main bundle instead.
 */
#include <catalogue/OfflineChannelList.h>
#include <foundation/Bundle.h>
#include <support/PropertyLists.h>
#include <support/TemporaryDirectory.h>

#include <gtest/gtest.h>

namespace {

using movara::initializeOfflineChannelList;
using movara::Text;

struct Row {
    Text id, name, url;
    bool operator==(const Row&) const = default;
};

// Also checks that homepage and logo are absent in each record it converts, which is why Row has
// no place for them.
std::vector<Row> rowsOf(const movara::ChannelList& channels)
{
    std::vector<Row> rows;
    for (const auto& c : channels) {
        EXPECT_EQ(c->channelHomepage(), std::nullopt);
        EXPECT_EQ(c->channelLogo(), std::nullopt);
        rows.push_back({c->channelId(), c->channelName(), c->channelUrl()});
    }
    return rows;
}

// A bundle in a temporary directory, made the main bundle for the test's scope.
class OfflineBundle : public testing::Test {
protected:
    // Names are written as XML and URLs as a binary property list, so the tests that use both
    // helpers cover both formats.
    void names(const std::vector<std::string>& texts)
    {
        dir.write("ChannelList.plist", testsupport::xmlPropertyList(texts));
    }
    void urls(const std::vector<std::string>& texts)
    {
        dir.write("ChannelUrl.plist", testsupport::binaryPropertyList(texts));
    }

    testsupport::TemporaryDirectory dir;
    // Needs `dir` declared before it: the path is read here, and the bundle's scope ends before
    // the directory object is destroyed.
    foundation::ScopedMainBundle bundle{foundation::Bundle(dir.path())};
};

TEST_F(OfflineBundle, AlignsNamesAndUrlsByIndexWithTheIndexAsId)
{
    names({"A", "B", "C"});
    urls({"ua", "ub", "uc"});
    EXPECT_EQ(rowsOf(*initializeOfflineChannelList()),
        (std::vector<Row>{{"0", "A", "ua"}, {"1", "B", "ub"}, {"2", "C", "uc"}}));
}

TEST_F(OfflineBundle, TheNameListSetsTheCount)
{
    names({"A", "B"});
    urls({"ua", "ub", "uc", "ud"});
    EXPECT_EQ(rowsOf(*initializeOfflineChannelList()), (std::vector<Row>{{"0", "A", "ua"}, {"1", "B", "ub"}}));

    // Only the URL file is replaced, so the names are still A and B. B has no URL at index 1 but
    // keeps its record.
    urls({"ua"});
    EXPECT_EQ(rowsOf(*initializeOfflineChannelList()), (std::vector<Row>{{"0", "A", "ua"}, {"1", "B", std::nullopt}}));
}

TEST_F(OfflineBundle, MissingOrUnreadableListsGiveEmptyListsOrNoUrls)
{
    EXPECT_TRUE(initializeOfflineChannelList()->empty());

    // URLs without names give no records, since the name list sets the count.
    urls({"ua"});
    EXPECT_TRUE(initializeOfflineChannelList()->empty());

    dir.write("ChannelList.plist", "not a property list");
    EXPECT_TRUE(initializeOfflineChannelList()->empty());

    names({});
    EXPECT_TRUE(initializeOfflineChannelList()->empty());

    names({"A", "B"});
    std::filesystem::remove(dir.path() / "ChannelUrl.plist");
    EXPECT_EQ(rowsOf(*initializeOfflineChannelList()),
        (std::vector<Row>{{"0", "A", std::nullopt}, {"1", "B", std::nullopt}}));

    // A readable property list whose root is a dictionary counts as having no URLs, just like the
    // missing file above.
    dir.write("ChannelUrl.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict/></plist>)");
    EXPECT_EQ(rowsOf(*initializeOfflineChannelList()),
        (std::vector<Row>{{"0", "A", std::nullopt}, {"1", "B", std::nullopt}}));
}

TEST_F(OfflineBundle, EntriesThatAreNotTextsLeaveTheirFieldsAbsent)
{
    // An entry of the wrong type keeps its place. The integer at index 1 gives a record without a
    // name, yet with id "1" and the URL "ub"; skipping it would shift or lose later pairs.
    dir.write("ChannelList.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><array><string>A</string><integer>5</integer></array></plist>)");
    dir.write("ChannelUrl.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><array><true/><string>ub</string></array></plist>)");
    EXPECT_EQ(rowsOf(*initializeOfflineChannelList()),
        (std::vector<Row>{{"0", "A", std::nullopt}, {"1", std::nullopt, "ub"}}));
}

TEST_F(OfflineBundle, IdsAreDecimalWithoutLeadingZeros)
{
    // Eleven entries are the fewest that reach a two-digit index: the last one is 10.
    std::vector<std::string> eleven;
    for (int i = 0; i < 11; ++i)
        eleven.push_back("n" + std::to_string(i));
    names(eleven);
    urls(eleven);
    const auto channels = initializeOfflineChannelList();
    ASSERT_EQ(channels->size(), 11u);
    EXPECT_EQ(channels->front()->channelId(), "0");
    EXPECT_EQ(channels->back()->channelId(), "10");
}

TEST_F(OfflineBundle, EachCallGivesAFreshListThatAloneHoldsItsRecords)
{
    names({"A", "B"});
    urls({"ua", "ub"});
    auto first = initializeOfflineChannelList();
    const auto second = initializeOfflineChannelList();
    EXPECT_NE(first, second);
    EXPECT_EQ(rowsOf(*first), rowsOf(*second));

    (*first)[0]->setChannelName("changed");
    EXPECT_EQ((*second)[0]->channelName(), "A");

    // Taken before the reset, so it can show that the record dies with its list while `second`
    // keeps its own two.
    std::weak_ptr<movara::Channel> record = (*first)[1];
    first.reset();
    EXPECT_TRUE(record.expired());
    EXPECT_EQ(rowsOf(*second).size(), 2u);
}

TEST(ShippedBundle, HoldsTheBuiltInChannelsWithAStreamUrlEach)
{
    const auto channels = initializeOfflineChannelList();
    ASSERT_FALSE(channels->empty());
    EXPECT_EQ(channels->front()->channelName(), "France 24 English");
    for (const auto& channel : *channels) {
        // Stops the test at an absent name, because the messages below dereference it.
        ASSERT_TRUE(channel->channelName());
        ASSERT_TRUE(channel->channelUrl()) << *channel->channelName();
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(channel->channelUrl()->rfind("https://", 0), 0u) << *channel->channelName();
    }
}

} // namespace
