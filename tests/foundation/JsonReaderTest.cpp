/*
 * Checks the JSON reader through its two entry points: parseJson, which gives an optional tree,
 * and readJson, which feeds a handler and reports how the reading ended. Table-driven cases ask
 * only whether a text is accepted, with one table for its form, one for nesting depth and one for
 * the limits on numbers. The tree tests then look at the values that accepted texts yield, above
 * all at duplicate names and escapes.
 */
#include <foundation/JsonReader.h>

#include <support/CaseNames.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using foundation::JsonArray;
using foundation::JsonNumber;
using foundation::JsonObject;
using foundation::JsonValue;

// Wraps inner in the given number of arrays, so nested(2, "{}") is "[[{}]]". The count must not be
// negative, as the cast to size_t would turn it into a huge length.
std::string nested(int levels, const std::string& inner = "")
{
    return std::string(static_cast<std::size_t>(levels), '[') + inner
        + std::string(static_cast<std::size_t>(levels), ']');
}

struct Case {
    const char* what;
    std::string text;
    bool accepted;
};

class JsonAcceptance : public testing::TestWithParam<Case> { };

TEST_P(JsonAcceptance, AcceptsOnlyWhatTheRulesAllow)
{
    const Case& c = GetParam();
    // Looks only at whether a tree came back, not at its contents, so a case that is accepted but
    // wrongly decoded still passes here.
    EXPECT_EQ(foundation::parseJson(c.text).has_value(), c.accepted) << c.what << ": " << c.text;
}

// The root must be an array or an object, so bare values are refused. The text with a nul is built
// with its length, 3, because a plain literal would end at the nul and become the accepted "[]".
// Lone surrogate escapes count as accepted, but an escape without its four hex digits does not.
INSTANTIATE_TEST_SUITE_P(TopLevel, JsonAcceptance,
    testing::Values(Case{"empty array", "[]", true}, Case{"empty object", "{}", true},
        Case{"whitespace around", " \t\r\n[ ]\n\t ", true}, Case{"empty text", "", false},
        Case{"whitespace only", " \n\t\r ", false}, Case{"bare string", "\"a\"", false},
        Case{"bare number", "12", false}, Case{"bare true", "true", false}, Case{"bare false", "false", false},
        Case{"bare null", "null", false}, Case{"two arrays", "[][]", false}, Case{"word after", "[] x", false},
        Case{"trailing comma", "[1,]", false}, Case{"cut short", "[{\"a\":1}", false},
        Case{"cut inside string", "[\"abc", false}, Case{"nul after value", std::string("[]\0", 3), false},
        Case{"form feed is not whitespace", "\f[]", false}, Case{"vertical tab is not whitespace", "[]\v", false},
        Case{"non-breaking space is not whitespace", "[]\xC2\xA0", false}, Case{"comment", "[] // no", false},
        Case{"single quotes", "['a']", false}, Case{"unquoted key", "{a:1}", false}, Case{"NaN", "[NaN]", false},
        Case{"invalid UTF-8 in string", "[\"caf\xE9\"]", false}, Case{"raw control in string", "[\"a\x01\"]", false},
        Case{"raw 0x1F deep in a long string", "[\"" + std::string(40, 'a') + "\x1f" + std::string(40, 'a') + "\"]",
            false},
        Case{"raw 0x1A after sixteen bytes", "[\"0123456789abcdef\x1a\"]", false},
        Case{"paired surrogate escapes", "[\"\\ud83d\\udcfa\"]", true},
        Case{"lone high surrogate escape", "[\"\\ud83d\"]", true},
        Case{"lone low surrogate escape", "[\"\\udcfa\"]", true}, Case{"escaped nul", "[\"a\\u0000b\"]", true},
        Case{"escaped backslash before u is no escape", "[\"\\\\udcfa\"]", true},
        Case{"low surrogate escape not right after its high half", "[\"\\ud83d\", \"\\udcfa\"]", true},
        Case{"low surrogate after an escaped backslash", "[\"\\\\\\udcfa\"]", true},
        Case{"lone surrogate in a member name", "{\"\\uD800\":1}", true},
        Case{"surrogate escape cut short", "[\"\\ud83d\\udc\"]", false}),
    testsupport::NameByWhat());

// At most 32 levels are allowed, and arrays and objects count alike: nested(31, "{}") has 31 + 1 =
// 32 levels and passes, nested(32, "{}") has 33 and fails. In the case with the later element, the
// outer array adds one level to nested(32), which again makes 33.
INSTANTIATE_TEST_SUITE_P(Depth, JsonAcceptance,
    testing::Values(Case{"32 arrays", nested(32), true}, Case{"33 arrays", nested(33), false},
        Case{"32 levels ending in an object", nested(31, "{}"), true},
        Case{"33 levels ending in an object", nested(32, "{}"), false},
        Case{"33rd level deep in a later element", "[1,[2]," + nested(32) + "]", false},
        Case{"objects 32 deep",
            [] {
                // Builds 32 objects, each the "k" member of the one around it, with the number 1
                // innermost. The number adds no level, so the text sits exactly on the limit.
                std::string text;
                for (int i = 0; i < 32; ++i)
                    text += "{\"k\":";
                text += "1";
                for (int i = 0; i < 32; ++i)
                    text += "}";
                return text;
            }(),
            true},
        Case{"far too deep", nested(100000), false}),
    testsupport::NameByWhat());

// A number may have 38 digits, counted on both sides of the point, and a power of ten from -128 to
// 127. The power is taken after the fraction digits are moved into the whole number: 0.5e-127 is 5
// times ten to the -128 and passes, 0.5e-128 needs -129 and fails, and 1.5e128 is 15 times ten to
// the 127 and passes.
INSTANTIATE_TEST_SUITE_P(Numbers, JsonAcceptance,
    testing::Values(Case{"38 digits", "[" + std::string(38, '9') + "]", true},
        Case{"39 digits", "[" + std::string(39, '9') + "]", false},
        Case{"38 digits across the point", "[" + std::string(20, '1') + "." + std::string(18, '2') + "]", true},
        Case{"39 digits across the point", "[" + std::string(20, '1') + "." + std::string(19, '2') + "]", false},
        Case{"power 127", "[1e127]", true}, Case{"power 128", "[1e128]", false}, Case{"power -128", "[1e-128]", true},
        Case{"power -129", "[1e-129]", false}, Case{"fraction digits count in, -128", "[0.5e-127]", true},
        Case{"fraction digits count in, -129", "[0.5e-128]", false},
        Case{"fraction digits bring it back in range", "[1.5e128]", true},
        Case{"huge exponent", "[1e99999999999999999999]", false}, Case{"negative", "[-0.25]", true},
        Case{"leading zero", "[01]", false}, Case{"plus sign", "[+1]", false}, Case{"bare point", "[1.]", false}),
    testsupport::NameByWhat());

TEST(JsonTree, GivesTheValuesOfAnAcceptedText)
{
    const auto value = foundation::parseJson(R"({"a":[1,"x",true,false,null,{}],"n":-12.50e3})");
    // Leaves the test if the text was refused, since reading through an empty optional below would
    // be undefined behaviour.
    ASSERT_TRUE(value);
    const auto& object = std::get<JsonObject>(value->value);
    ASSERT_EQ(object.size(), 2u);
    EXPECT_EQ(*object.find("n"), JsonValue{JsonNumber{"-12.50e3"}});
    const auto& array = std::get<JsonArray>(object.find("a")->value);
    ASSERT_EQ(array.size(), 6u);
    EXPECT_EQ(array[0], JsonValue{JsonNumber{"1"}});
    EXPECT_EQ(array[1], JsonValue{std::string("x")});
    EXPECT_EQ(array[2], JsonValue{true});
    EXPECT_EQ(array[3], JsonValue{false});
    EXPECT_EQ(array[4], JsonValue{foundation::JsonNull{}});
    EXPECT_EQ(array[5], JsonValue{JsonObject{}});
}

TEST(JsonTree, ALaterDuplicateMemberWins)
{
    const auto value = foundation::parseJson(R"({"k":"first","other":1,"k":"second"})");
    ASSERT_TRUE(value);
    const auto& object = std::get<JsonObject>(value->value);
    // The text has three members but two names. The second "k" replaces the first one's value
    // rather than adding an entry.
    EXPECT_EQ(object.size(), 2u);
    EXPECT_EQ(*object.find("k"), JsonValue{std::string("second")});
}

TEST(JsonTree, EscapesAreDecoded)
{
    // The raw string hands the backslashes to the parser untouched, so the parser does the
    // decoding and not the compiler.
    const auto value = foundation::parseJson(R"(["a\"b\\c\/d\n\u00e9\ud83d\udcfa"])");
    ASSERT_TRUE(value);
    // The pair d83d dcfa joins into one code point, U+1F4FA, written as the four bytes F0 9F 93
    // BA. Encoding each half by itself would give invalid UTF-8.
    EXPECT_EQ(std::get<JsonArray>(value->value)[0], JsonValue{std::string("a\"b\\c/d\n\xC3\xA9\xF0\x9F\x93\xBA")});
}

TEST(JsonTree, EachLoneSurrogateEscapeStandsForTheReplacementCharacter)
{
    // The UTF-8 form of U+FFFD.
    const std::string kReplacement = "\xEF\xBF\xBD";
    struct Escapes {
        const char* what;
        std::string text;
        std::string value;
    };
    // A high half joins only with a low half escaped right after it. In D800 D800 DC00 the first
    // high half is therefore replaced, while the second pairs up and gives U+10000, the bytes F0
    // 90 80 80. An escaped backslash just before a low half is a character of its own and stays in
    // the value.
    for (const Escapes& c : {
             Escapes{"low alone", R"(["A\uDC00"])", "A" + kReplacement},
             Escapes{"high alone at the end", R"(["A\uD800"])", "A" + kReplacement},
             Escapes{"high before a letter", R"(["\ud83dx"])", kReplacement + "x"},
             Escapes{"low before high", R"(["\uDC00\uD800"])", kReplacement + kReplacement},
             Escapes{"high before a pair", R"(["\uD800\uD800\uDC00"])", kReplacement + "\xF0\x90\x80\x80"},
             Escapes{"high before another escape", R"(["\uD800\n"])", kReplacement + "\n"},
             Escapes{"pair, then a low", R"(["\ud83d\udcfa\udcfa"])", "\xF0\x9F\x93\xBA" + kReplacement},
             Escapes{"escaped backslash, then a low", R"(["\\\udcfa"])", "\\" + kReplacement},
         }) {
        SCOPED_TRACE(c.what);
        const auto value = foundation::parseJson(c.text);
        ASSERT_TRUE(value);
        EXPECT_EQ(std::get<JsonArray>(value->value).at(0), JsonValue{c.value});
    }
}

// Lets everything pass except a string value, where returning false asks the reader to stop.
// Member names go to key() and do not stop it.
class StoppingHandler : public foundation::JsonHandler {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number(std::string_view) override { return true; }
    bool string(std::string_view) override { return false; }
    bool key(std::string_view) override { return true; }
    bool startArray() override { return true; }
    bool endArray() override { return true; }
    bool startObject() override { return true; }
    bool endObject() override { return true; }
};

TEST(JsonReading, AHandlerCanStopTheReadingAndIsToldApartFromARefusal)
{
    StoppingHandler handler;
    EXPECT_EQ(foundation::readJson("[1,\"stop\",2]", handler), foundation::JsonResult::kStopped);
    // Without a string the handler never asks to stop, so the same object can serve here and the
    // results depend on the text alone.
    EXPECT_EQ(foundation::readJson("[1,2]", handler), foundation::JsonResult::kAccepted);
    EXPECT_EQ(foundation::readJson("[1,2", handler), foundation::JsonResult::kRefused);
}

} // namespace
