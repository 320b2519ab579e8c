#include "JsonReader.h"

#include "Utf8.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <cstring>

namespace foundation {
namespace {

constexpr unsigned kParseFlags
    = rapidjson::kParseValidateEncodingFlag | rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseStopWhenDoneFlag;

bool isJsonWhitespace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Stands between RapidJSON and the caller's handler and applies the rules RapidJSON does not
// know: values only inside an array or object, the nesting limit, the number range, and no
// surrogate code points smuggled in through \u escapes.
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
        return inside() && wellFormed(value) && forward(handler_.string(value));
    }
    bool Key(const char* text, rapidjson::SizeType length, bool)
    {
        const std::string_view name(text, length);
        return wellFormed(name) && forward(handler_.key(name));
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
    // The input is checked as UTF-8, so the lead byte of an encoded surrogate can only come
    // from an unpaired \uDC00..\uDFFF escape.
    static bool wellFormed(std::string_view text)
    {
        return std::memchr(text.data(), 0xED, text.size()) == nullptr || isValidUtf8(text);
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
    rapidjson::MemoryStream stream(text.data(), text.size());
    RuleKeeper keeper(handler);
    rapidjson::Reader reader;
    if (!reader.Parse<kParseFlags>(stream, keeper))
        return keeper.stoppedByHandler() ? JsonResult::kStopped : JsonResult::kRefused;
    // RapidJSON stops after the top value; only whitespace may follow it, a NUL byte included
    // in what may not.
    for (std::size_t i = stream.Tell(); i < text.size(); ++i)
        if (!isJsonWhitespace(text[i]))
            return JsonResult::kRefused;
    return JsonResult::kAccepted;
}

std::optional<JsonValue> parseJson(std::string_view text)
{
    TreeBuilder builder;
    if (readJson(text, builder) != JsonResult::kAccepted)
        return std::nullopt;
    return builder.take();
}

} // namespace foundation
