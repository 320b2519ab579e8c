#include <foundation/JsonReader.h>

#include <foundation/Utf8.h>

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace foundation {
namespace {

// UTF-8 is checked over the whole text beforehand, far faster than RapidJSON's own
// character-by-character validation.
constexpr unsigned kParseFlags = rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseStopWhenDoneFlag;

constexpr std::size_t kScanPaddingBytes = 16;

bool isAllowedByte(char c)
{
    return static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r';
}

bool isJsonWhitespace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Stands between RapidJSON and the caller's handler and applies the rules RapidJSON does not
// know: values only inside an array or object, the nesting limit and the number range.
class RuleKeeper : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, RuleKeeper> {
public:
    explicit RuleKeeper(JsonHandler& handler)
        : handler_(handler)
    { }

    bool Null() { return inside() && forward(handler_.null()); }
    bool Bool(bool value) { return inside() && forward(handler_.boolean(value)); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool)
    {
        const std::string_view number(text, length);
        return inside() && isJsonNumberInRange(number) && forward(handler_.number(number));
    }
    bool String(const char* text, rapidjson::SizeType length, bool)
    {
        const std::string_view value(text, length);
        return inside() && forward(handler_.string(value));
    }
    bool Key(const char* text, rapidjson::SizeType length, bool)
    {
        const std::string_view name(text, length);
        return forward(handler_.key(name));
    }
    bool StartArray() { return enter() && forward(handler_.startArray()); }
    bool EndArray(rapidjson::SizeType)
    {
        --depth_;
        return forward(handler_.endArray());
    }
    bool StartObject() { return enter() && forward(handler_.startObject()); }
    bool EndObject(rapidjson::SizeType)
    {
        --depth_;
        return forward(handler_.endObject());
    }
    // Never reached with numbers read as text; any other event refuses the text.
    bool Default() { return false; }

    bool stoppedByHandler() const { return stoppedByHandler_; }

private:
    bool inside() const { return depth_ > 0; }
    bool enter() { return ++depth_ <= kJsonMaxDepth; }
    bool forward(bool goOn)
    {
        stoppedByHandler_ = !goOn;
        return goOn;
    }
    JsonHandler& handler_;
    int depth_ = 0;
    bool stoppedByHandler_ = false;
};

class TreeBuilder : public JsonHandler {
public:
    bool null() override { return add(JsonValue{JsonNull{}}); }
    bool boolean(bool value) override { return add(JsonValue{value}); }
    bool number(std::string_view text) override { return add(JsonValue{JsonNumber{std::string(text)}}); }
    bool string(std::string_view text) override { return add(JsonValue{std::string(text)}); }
    bool key(std::string_view name) override
    {
        keys_.emplace_back(name);
        return true;
    }
    bool startArray() override
    {
        open_.push_back(JsonValue{JsonArray{}});
        return true;
    }
    bool startObject() override
    {
        open_.push_back(JsonValue{JsonObject{}});
        return true;
    }
    bool endArray() override { return close(); }
    bool endObject() override { return close(); }

    std::optional<JsonValue> take() { return std::move(root_); }

private:
    bool close()
    {
        JsonValue done = std::move(open_.back());
        open_.pop_back();
        if (open_.empty()) {
            root_ = std::move(done);
            return true;
        }
        return add(std::move(done));
    }
    bool add(JsonValue value)
    {
        if (auto* array = std::get_if<JsonArray>(&open_.back().value)) {
            array->push_back(std::move(value));
        } else {
            std::get<JsonObject>(open_.back().value).set(std::move(keys_.back()), std::move(value));
            keys_.pop_back();
        }
        return true;
    }

    std::vector<JsonValue> open_;
    std::vector<std::string> keys_;
    std::optional<JsonValue> root_;
};

// Whether the text holds no control character but tab, line feed and carriage return. An
// acceptable text holds no other, inside strings or out, so this refuses nothing that could
// be accepted; it also closes a gap of RapidJSON 1.1's SSE2 string scan, which lets raw
// 0x1A..0x1F through.
bool hasNoStrayControlCharacters(std::string_view text)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, sizeof word);
        // Non-zero when some byte of the word is below 0x20.
        if (((word - 0x20 * kOnes) & ~word & kHighBits) == 0)
            continue;
        for (std::size_t j = i; j < i + 8; ++j)
            if (!isAllowedByte(text[j]))
                return false;
    }
    for (; i < text.size(); ++i)
        if (!isAllowedByte(text[i]))
            return false;
    return true;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The code unit of the \u escape at `at` (which points at the backslash), or -1.
long escapedUnit(std::string_view text, std::size_t at)
{
    if (at + 6 > text.size())
        return -1;
    long unit = 0;
    for (std::size_t i = at + 2; i < at + 6; ++i) {
        const int digit = hexValue(text[i]);
        if (digit < 0)
            return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

bool isHighSurrogate(long unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(long unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The positions of the \u escapes of surrogates that have no other half: a high one not
// followed at once by a low one, or a low one not right after a high one. RapidJSON refuses
// the first kind and lets the second through as bytes that are not UTF-8. Backslashes stand
// only inside strings in an acceptable text, so the raw text can be searched for them.
std::vector<std::size_t> loneSurrogateEscapes(std::string_view text)
{
    constexpr std::size_t kNone = std::string_view::npos;
    std::vector<std::size_t> lone;
    std::size_t pendingHigh = kNone;
    for (std::size_t at = text.find('\\'); at != kNone; at = text.find('\\', at + 2)) {
        const long unit = at + 1 < text.size() && text[at + 1] == 'u' ? escapedUnit(text, at) : -1;
        if (pendingHigh != kNone) {
            const bool paired = pendingHigh + 6 == at && isLowSurrogate(unit);
            if (!paired)
                lone.push_back(pendingHigh);
            pendingHigh = kNone;
            if (paired) {
                at += 4;
                continue;
            }
        }
        if (isHighSurrogate(unit))
            pendingHigh = at;
        else if (isLowSurrogate(unit))
            lone.push_back(at);
        if (unit >= 0)
            at += 4;
    }
    if (pendingHigh != kNone)
        lone.push_back(pendingHigh);
    return lone;
}

// Any escape is allowed, a lone surrogate too; it stands for the replacement character, so
// that the text stays UTF-8 and the string keeps the rest of its value.
void replaceLoneSurrogateEscapes(std::string& text, const std::vector<std::size_t>& lone)
{
    static constexpr std::string_view kReplacementEscape = "\\uFFFD";
    for (const std::size_t at : lone)
        text.replace(at, kReplacementEscape.size(), kReplacementEscape);
}

template <unsigned flags, typename Stream>
JsonResult readFrom(Stream& stream, std::string_view text, JsonHandler& handler)
{
    if (!hasNoStrayControlCharacters(text) || !isValidUtf8(text))
        return JsonResult::kRefused;
    RuleKeeper keeper(handler);
    rapidjson::Reader reader;
    if (!reader.Parse<flags>(stream, keeper))
        return keeper.stoppedByHandler() ? JsonResult::kStopped : JsonResult::kRefused;
    // RapidJSON stops after the top value; only whitespace may follow it, and a NUL byte is
    // not whitespace.
    for (std::size_t i = stream.Tell(); i < text.size(); ++i)
        if (!isJsonWhitespace(text[i]))
            return JsonResult::kRefused;
    return JsonResult::kAccepted;
}

} // namespace

bool isJsonNumberInRange(std::string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-')
        ++i;
    int digits = 0;
    int fractionDigits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        ++digits;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            ++digits;
            ++fractionDigits;
        }
    }
    if (digits > kJsonMaxNumberDigits)
        return false;
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            negative = text[i++] == '-';
        // Saturate: any exponent this large is out of range whatever the digits.
        constexpr long kSaturated = 1'000'000;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            exponent = std::min(kSaturated, exponent * 10 + (text[i] - '0'));
        if (negative)
            exponent = -exponent;
    }
    const long power = exponent - fractionDigits;
    return power >= kJsonMinPowerOfTen && power <= kJsonMaxPowerOfTen;
}

JsonResult readJson(std::string_view text, JsonHandler& handler)
{
    const std::vector<std::size_t> lone = loneSurrogateEscapes(text);
    if (!lone.empty()) {
        std::string mended(text);
        replaceLoneSurrogateEscapes(mended, lone);
        rapidjson::MemoryStream stream(mended.data(), mended.size());
        return readFrom<kParseFlags>(stream, mended, handler);
    }
    rapidjson::MemoryStream stream(text.data(), text.size());
    return readFrom<kParseFlags>(stream, text, handler);
}

JsonResult readJsonInPlace(std::string& text, JsonHandler& handler)
{
    // The in-place stream ends at a NUL byte; what stands after one is then seen as
    // trailing text and refused, as it would be otherwise.
    // RapidJSON's SSE2 scanning reads whole 16-byte blocks, up to 15 bytes past the text's
    // end: make them part of the buffer.
    const std::size_t length = text.size();
    text.append(kScanPaddingBytes, '\0');
    text.resize(length);
    replaceLoneSurrogateEscapes(text, loneSurrogateEscapes(text));
    rapidjson::InsituStringStream stream(text.data());
    return readFrom<kParseFlags | rapidjson::kParseInsituFlag>(stream, text, handler);
}

std::optional<JsonValue> parseJson(std::string_view text)
{
    TreeBuilder builder;
    if (readJson(text, builder) != JsonResult::kAccepted)
        return std::nullopt;
    return builder.take();
}

} // namespace foundation
