/*
 * Picks the highest-priced usable bid from an ad server's answer and reduces it to web addresses
 * for the picture, link and notices. readBidResponse checks the answer's id, fills the macros into
 * a candidate's markup and hands that to readImageCreative. There libxml2 parses the HTML, and
 * walk with the checks after it accepts just one image, optionally inside one link. An unusable
 * bid is passed over, and nullopt means that nothing usable was found.
 */
#include <ads/BidRequest.h>
#include <ads/BidResponse.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <libxml/HTMLparser.h>

#include <climits>
#include <memory>
#include <utility>
#include <vector>

namespace ads {
namespace {

// Deeper markup is not an image ad; the bound keeps the walk's recursion small.
constexpr int kMaxMarkupDepth = 32;

struct DocumentDeleter {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};

bool isBlank(const xmlChar* text)
{
    for (const xmlChar* c = text; c && *c; ++c) {
        if (*c != ' ' && *c != '\t' && *c != '\n' && *c != '\r' && *c != '\f')
            return false;
    }
    return true;
}

// Takes absolute http or https addresses with a host; a relative path or a data: URI gives
// nullopt.
std::optional<QUrl> webUrl(const QString& text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()
        || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return std::nullopt;
    return url;
}

std::optional<QUrl> attributeUrl(xmlNode* element, const char* name)
{
    xmlChar* value = xmlGetProp(element, reinterpret_cast<const xmlChar*>(name));
    if (!value)
        return std::nullopt;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(value));
    // xmlGetProp hands over a copy, which must be freed with xmlFree once the text is converted.
    xmlFree(value);
    return webUrl(text);
}

// What the walk has found so far.
struct Findings {
    // The counts tell a missing element from one with a bad address: a link with an unusable href
    // leaves links at 1 and link empty.
    int images = 0;
    int links = 0;
    bool imageInLink = false;
    std::optional<QUrl> image;
    std::optional<QUrl> link;
};

bool named(xmlNode* node, const char* name)
{
    return xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

// False as soon as the markup holds something that is not part of an image ad.
bool walk(xmlNode* first, int depth, bool inLink, Findings& found)
{
    // Top-level nodes are at depth 0, so depth 32 is still read and 33 refuses the ad. The parser
    // adds html and body itself, which puts a bare img at depth 2.
    if (depth > kMaxMarkupDepth)
        return false;
    for (xmlNode* node = first; node; node = node->next) {
        switch (node->type) {
        case XML_TEXT_NODE:
            if (!isBlank(node->content))
                return false;
            break;
        case XML_COMMENT_NODE:
        case XML_DTD_NODE: break;
        case XML_ELEMENT_NODE:
            if (named(node, "html") || named(node, "head") || named(node, "body")) {
                if (!walk(node->children, depth + 1, inLink, found))
                    return false;
            } else if (named(node, "a")) {
                if (inLink)
                    return false;
                ++found.links;
                found.link = attributeUrl(node, "href");
                if (!walk(node->children, depth + 1, true, found))
                    return false;
            } else if (named(node, "img")) {
                ++found.images;
                found.image = attributeUrl(node, "src");
                found.imageInLink = inLink;
                if (node->children)
                    return false;
            } else {
                // Scripts, styles, frames and other elements refuse the whole ad rather than being
                // skipped.
                return false;
            }
            break;
        default: return false;
        }
    }
    return true;
}

// A value of another type reads as empty, so a numeric impid of 1 does not match the string "1".
QString text(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

// Fills in the auction macros a bidder may put in its markup and notices; the values are
// percent-encoded, as they land in URLs.
QString withMacros(QString textWithMacros, const std::vector<std::pair<QString, QString>>& macros)
{
    // Encoding turns $ and { into %24 and %7B, so an inserted value cannot pass for a macro
    // replaced later.
    for (const auto& [macro, value] : macros)
        textWithMacros.replace(macro, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    return textWithMacros;
}

QUrl noticeUrl(const QString& text)
{
    if (text.isEmpty())
        return {};
    // A bad notice address becomes an empty URL, which notifyShown skips, so the bid itself is
    // kept.
    return webUrl(text).value_or(QUrl());
}

} // namespace

std::optional<ImageCreative> readImageCreative(std::string_view markup)
{
    if (markup.empty() || markup.size() > static_cast<std::size_t>(INT_MAX))
        return std::nullopt;
    // Recovery mode gives a tree even for broken markup, so the decision is left to walk; NONET
    // keeps the parser off the network.
    std::unique_ptr<xmlDoc, DocumentDeleter> document(htmlReadMemory(markup.data(), static_cast<int>(markup.size()),
        nullptr, "UTF-8", HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET));
    if (!document)
        return std::nullopt;
    Findings found;
    if (!walk(document->children, 0, false, found))
        return std::nullopt;
    if (found.images != 1 || !found.image || found.links > 1)
        return std::nullopt;
    // A link has to hold the image and have a usable address. With no link at all the ad is
    // accepted with an empty one.
    if (found.links == 1 && (!found.link || !found.imageInLink))
        return std::nullopt;
    return ImageCreative{*found.image, found.link.value_or(QUrl())};
}

std::optional<WinningBid> readBidResponse(std::string_view body, const QString& requestId)
{
    if (body.empty() || body.size() > static_cast<std::size_t>(INT_MAX))
        return std::nullopt;
    // fromRawData does not copy, so body has to stay valid during the parse.
    const QJsonDocument document
        = QJsonDocument::fromJson(QByteArray::fromRawData(body.data(), static_cast<qsizetype>(body.size())));
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject response = document.object();
    if (text(response, "id") != requestId)
        return std::nullopt;
    const QString currency = response.contains(QLatin1String("cur")) ? text(response, "cur") : QStringLiteral("USD");

    std::optional<WinningBid> best;
    // Starts below zero so that a bid with price 0 can win.
    double bestPrice = -1.0;
    for (const QJsonValue& seatValue : response.value(QLatin1String("seatbid")).toArray()) {
        const QJsonObject seat = seatValue.toObject();
        for (const QJsonValue& bidValue : seat.value(QLatin1String("bid")).toArray()) {
            const QJsonObject bid = bidValue.toObject();
            const QJsonValue price = bid.value(QLatin1String("price"));
            if (text(bid, "impid") != kImpressionId || !price.isDouble() || !(price.toDouble() >= 0.0)
                || price.toDouble() <= bestPrice)
                continue;
            const std::vector<std::pair<QString, QString>> macros{
                {QStringLiteral("${AUCTION_ID}"), requestId},
                {QStringLiteral("${AUCTION_BID_ID}"), text(response, "bidid")},
                {QStringLiteral("${AUCTION_IMP_ID}"), kImpressionId},
                {QStringLiteral("${AUCTION_SEAT_ID}"), text(seat, "seat")},
                {QStringLiteral("${AUCTION_AD_ID}"), text(bid, "adid")},
                {QStringLiteral("${AUCTION_PRICE}"), QString::number(price.toDouble(), 'g', 12)},
                {QStringLiteral("${AUCTION_CURRENCY}"), currency},
            };
            const QByteArray markup = withMacros(text(bid, "adm"), macros).toUtf8();
            std::optional<ImageCreative> creative
                = readImageCreative(std::string_view(markup.constData(), static_cast<std::size_t>(markup.size())));
            if (!creative)
                continue;
            // Raised only once the creative has proved usable. With bids of 1.5, 2 with refused
            // markup, and 1.5 again, the first wins: the second never raises the bar and the third
            // is not higher.
            bestPrice = price.toDouble();
            best = WinningBid{std::move(*creative), noticeUrl(withMacros(text(bid, "nurl"), macros)),
                noticeUrl(withMacros(text(bid, "burl"), macros))};
        }
    }
    return best;
}

} // namespace ads
