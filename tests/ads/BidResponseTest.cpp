// Reading bid responses and their markup: what counts as an image ad.
#include <ads/BidResponse.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct MarkupCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters and
    // digits or underscores.
    const char* name;
    std::string markup;
    const char* image; // empty: no image ad
    // Empty when the image carries no link, which must read back as an empty QUrl. It is not
    // looked at when image is empty.
    const char* link;
};

class Markup : public testing::TestWithParam<MarkupCase> { };

TEST_P(Markup, IsAnImageAdOnlyWhenItHoldsOneWebImage)
{
    const MarkupCase& c = GetParam();
    const std::optional<ads::ImageCreative> creative = ads::readImageCreative(c.markup);
    // An empty expected image marks markup that has to be refused as a whole; no partly filled
    // creative may come back.
    if (std::string(c.image).empty()) {
        EXPECT_FALSE(creative.has_value());
        return;
    }
    ASSERT_TRUE(creative.has_value());
    EXPECT_EQ(creative->image, QUrl(QString::fromUtf8(c.image)));
    EXPECT_EQ(creative->link, QUrl(QString::fromUtf8(c.link)));
}

// Accepted forms may vary in letter case, quoting and white space, and may sit in a plain html
// document with a comment. In LinkedImage the entity is decoded, so "y=1&amp;z=2" becomes
// "y=1&z=2". Refused are addresses that are relative or use a scheme such as file or javascript,
// for the image and for the link, and images with a script, a second image or a text link beside
// them.
INSTANTIATE_TEST_SUITE_P(BidResponse, Markup,
    testing::Values(
        MarkupCase{"PlainImage", "<img src=\"https://cdn.example/a.png\">", "https://cdn.example/a.png", ""},
        MarkupCase{"LinkedImage",
            "\n <a href='https://shop.example/x?y=1&amp;z=2'>\n<IMG SRC=\"http://cdn.example/b.jpg\" width=320 /></a> ",
            "http://cdn.example/b.jpg", "https://shop.example/x?y=1&z=2"},
        MarkupCase{"FullDocument",
            "<!DOCTYPE html><html><head></head><body><!-- ad --><img src=\"https://cdn.example/c.gif\"></body></html>",
            "https://cdn.example/c.gif", ""},
        MarkupCase{"Empty", "", "", ""}, MarkupCase{"Text", "Buy now", "", ""},
        MarkupCase{"TwoImages", "<img src=\"https://a.example/1.png\"><img src=\"https://a.example/2.png\">", "", ""},
        MarkupCase{"ImageWithoutSource", "<img alt=\"x\">", "", ""},
        MarkupCase{"ScriptImage", "<img src=\"javascript:alert(1)\">", "", ""},
        MarkupCase{"FileImage", "<img src=\"file:///etc/passwd\">", "", ""},
        MarkupCase{"RelativeImage", "<img src=\"a.png\">", "", ""},
        MarkupCase{"LinkToScript", "<a href=\"javascript:x()\"><img src=\"https://a.example/1.png\"></a>", "", ""},
        MarkupCase{
            "LinkBesideImage", "<a href=\"https://a.example/\">x</a><img src=\"https://a.example/1.png\">", "", ""},
        MarkupCase{"ImageWithScript", "<img src=\"https://a.example/1.png\"><script>track()</script>", "", ""},
        MarkupCase{"Iframe", "<iframe src=\"https://a.example/ad.html\"></iframe>", "", ""},
        MarkupCase{"Div", "<div><img src=\"https://a.example/1.png\"></div>", "", ""},
        MarkupCase{"Vast", "<?xml version=\"1.0\"?><VAST version=\"3.0\"></VAST>", "", ""},
        MarkupCase{"NestedLinks",
            "<a href=\"https://a.example/\"><a href=\"https://b.example/\"><img "
            "src=\"https://a.example/1.png\"></a></a>",
            "", ""}),
    [](const testing::TestParamInfo<MarkupCase>& info) { return std::string(info.param.name); });

// The price is put in without quotes, so the caller picks its JSON type: 0.5 gives a number, "1"
// with its own quotes a string. The markup goes between double quotes unescaped, so it has to use
// single quotes itself.
std::string bid(const std::string& impid, const std::string& price, const std::string& adm)
{
    // Only a win notice address is included, which is why the billing notice of a winner built
    // from this is empty.
    return R"({"impid":")" + impid + R"(","price":)" + price + R"(,"adm":")" + adm
        + R"(","nurl":"https://n.example/w?p=${AUCTION_PRICE}&id=${AUCTION_ID}"})";
}

TEST(BidResponse, TheHighestImageBidForOurImpressionWinsWithItsMacrosFilledIn)
{
    // The macro in the image address makes the winner visible in the result, since each bid would
    // fill in its own price.
    const std::string image = "<img src='https://cdn.example/${AUCTION_PRICE}.png'>";
    // Four bids over two seats. The 9 is for impression 2 and the 3 holds a script instead of an
    // image, so neither counts. Of the 0.5 and the 2.25 that remain the higher wins, although it
    // stands in the second seat.
    const std::string body = R"({"id":"req-1","seatbid":[{"bid":[)" + bid("1", "0.5", image) + ","
        + bid("2", "9", image) + "," + bid("1", "3", "<script></script>") + R"(]},{"bid":[)" + bid("1", "2.25", image)
        + "]}]}";
    const std::optional<ads::WinningBid> winner = ads::readBidResponse(body, QStringLiteral("req-1"));
    ASSERT_TRUE(winner.has_value());
    EXPECT_EQ(winner->creative.image, QUrl(QStringLiteral("https://cdn.example/2.25.png")));
    // Both macros are filled in: the price with the winning bid's 2.25 and the auction id with
    // req-1.
    EXPECT_EQ(winner->winNotice, QUrl(QStringLiteral("https://n.example/w?p=2.25&id=req-1")));
    EXPECT_TRUE(winner->billingNotice.isEmpty());
}

TEST(BidResponse, AnswersWithoutAnImageBidForThisRequestGiveNone)
{
    // A good image, so the bids that carry it are refused for another reason than their markup.
    const std::string image = "<img src='https://cdn.example/a.png'>";
    // In order: no text, JSON that is no object, JSON cut short, an answer to another request, no
    // seats, a seat without bids, a price given as a string, a negative price, seats that are no
    // array, and a bid without markup. Each must give no winner, without throwing.
    const std::vector<std::string> bodies{std::string(), std::string("null"), std::string("[]"),
        std::string("{\"id\":"), R"({"id":"other","seatbid":[{"bid":[)" + bid("1", "1", image) + "]}]}",
        R"({"id":"req-1","seatbid":[]})", R"({"id":"req-1","seatbid":[{"bid":[]}]})",
        R"({"id":"req-1","seatbid":[{"bid":[)" + bid("1", "\"1\"", image) + "]}]}",
        R"({"id":"req-1","seatbid":[{"bid":[)" + bid("1", "-1", image) + "]}]}", R"({"id":"req-1","seatbid":"x"})",
        R"({"id":"req-1","seatbid":[{"bid":[{"impid":"1","price":1}]}]})"};
    for (const std::string& body : bodies) {
        // The body is printed on failure, as the loop would not otherwise tell which answer was
        // accepted.
        EXPECT_FALSE(ads::readBidResponse(body, QStringLiteral("req-1")).has_value()) << body;
    }
}

} // namespace
