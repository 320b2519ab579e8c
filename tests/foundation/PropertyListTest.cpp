/*
 * Checks how property lists are read from disk and how bundles find them. The reader gives an
 * optional array of optional texts: the outer one is empty when the file holds no readable array,
 * an inner one when an entry is not a text. The bundle tests cover the lookup of resource files
 * and the shared main bundle, which a scoped object replaces for a while. Files are written into a
 * temporary directory made by each test that needs one.
 */
#include <foundation/Bundle.h>
#include <foundation/PropertyList.h>
#include <support/PropertyLists.h>
#include <support/TemporaryDirectory.h>

#include <gtest/gtest.h>

namespace {

using foundation::PropertyListText;
using foundation::readPropertyListArray;
using Texts = std::vector<PropertyListText>;

TEST(PropertyList, ReadsAnArrayOfTextsInXmlAndBinaryForm)
{
    testsupport::TemporaryDirectory dir;
    // The second text has characters that XML must escape, the third is empty but still a text,
    // and the last is beyond ASCII.
    const std::vector<std::string> texts = {"One", "Zwei & <drei>", "", "\xE5\x9B\x9B"};
    const Texts expected(texts.begin(), texts.end());
    EXPECT_EQ(readPropertyListArray(dir.write("a.plist", testsupport::xmlPropertyList(texts))), expected);
    EXPECT_EQ(readPropertyListArray(dir.write("b.plist", testsupport::binaryPropertyList(texts))), expected);
}

TEST(PropertyList, EntriesThatAreNotTextsAreNone)
{
    testsupport::TemporaryDirectory dir;
    const auto path = dir.write("mixed.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><array><string>a</string><integer>7</integer><dict/><true/><string>b</string></array></plist>)");
    // Entries that are not texts keep their place as nullopt, so the positions of the others do
    // not shift.
    EXPECT_EQ(readPropertyListArray(path), (Texts{"a", std::nullopt, std::nullopt, std::nullopt, "b"}));
}

TEST(PropertyList, GivesNoneForWhatHoldsNoArray)
{
    testsupport::TemporaryDirectory dir;
    // The paths are made while this table is built, and dir must outlive the loop that reads them.
    const struct {
        const char* what;
        std::filesystem::path path;
    } cases[] = {
        {"missing file", dir.path() / "missing.plist"},
        {"a directory", dir.path()},
        {"empty file", dir.write("empty.plist", "")},
        {"garbage", dir.write("garbage.plist", "this is not a property list \x01\x02")},
        {"cut short", dir.write("cut.plist", testsupport::xmlPropertyList({"a", "b"}).substr(0, 120))},
        {"dictionary root", dir.write("dict.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>a</key><string>b</string></dict></plist>)")},
        {"string root", dir.write("string.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><string>b</string></plist>)")},
        {"cut binary", dir.write("cut.bplist", testsupport::binaryPropertyList({"a", "b", "c"}).substr(0, 20))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readPropertyListArray(c.path), std::nullopt) << c.what;
}

TEST(PropertyList, AnEmptyArrayIsAnArray)
{
    testsupport::TemporaryDirectory dir;
    // An empty array must stay distinct from nullopt, which stands for a file without an array.
    EXPECT_EQ(readPropertyListArray(dir.write("e.plist", testsupport::xmlPropertyList({}))), Texts{});
}

TEST(Bundle, FindsResourceFilesByNameAndType)
{
    testsupport::TemporaryDirectory dir;
    dir.write("ChannelList.plist", "x");
    // A directory with a fitting name must not be taken for a resource file.
    std::filesystem::create_directory(dir.path() / "Folder.plist");
    const foundation::Bundle bundle(dir.path());
    EXPECT_EQ(bundle.pathForResource("ChannelList", "plist"), dir.path() / "ChannelList.plist");
    EXPECT_EQ(bundle.pathForResource("ChannelUrl", "plist"), std::nullopt);
    EXPECT_EQ(bundle.pathForResource("Folder", "plist"), std::nullopt);
    EXPECT_EQ(bundle.pathForResource("../ChannelList", "plist"), std::nullopt);
    EXPECT_EQ(bundle.pathForResource("", "plist"), std::nullopt);
}

TEST(Bundle, TheMainBundleSitsBesideTheExecutableAndCanBeReplacedForAScope)
{
    // A copy, so it can still be compared after the main bundle has been replaced and restored.
    const auto installed = foundation::Bundle::main().resourcePath();
    EXPECT_EQ(installed.filename(), "movara-tv");
    EXPECT_EQ(installed.parent_path().filename(), "share");
    {
        testsupport::TemporaryDirectory dir;
        // Declared after dir and so destroyed before it: the earlier main bundle is back before
        // the directory object goes.
        foundation::ScopedMainBundle scoped{foundation::Bundle(dir.path())};
        EXPECT_EQ(foundation::Bundle::main().resourcePath(), dir.path());
    }
    EXPECT_EQ(foundation::Bundle::main().resourcePath(), installed);
}

} // namespace
