/*
 * Runs the UTF-8 validator over a table of byte strings, each with the verdict expected. The table
 * covers well-formed text of every sequence length and the ways a sequence can be malformed.
 */
#include <foundation/Utf8.h>

#include <support/CaseNames.h>

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    const char* what;
    std::string bytes;
    bool valid;
};

class Utf8Decoding : public testing::TestWithParam<Case> { };

TEST_P(Utf8Decoding, AcceptsExactlyWellFormedUtf8)
{
    const Case& c = GetParam();
    EXPECT_EQ(foundation::isValidUtf8(c.bytes), c.valid) << c.what;
}

// The cases sit on the edges of the encoding: F4 8F BF BF is U+10FFFF, the last code point, and F4
// 90 80 80 is one past it. ED A0 80 would be the surrogate U+D800, and C0 AF spells a slash in two
// bytes where one suffices. The nul case gives its length, as the string would otherwise end after
// "a".
INSTANTIATE_TEST_SUITE_P(Cases, Utf8Decoding,
    testing::Values(Case{"empty", "", true}, Case{"ascii", "plain text, long enough for the fast path", true},
        Case{"nul byte", std::string("a\0b", 3), true}, Case{"two bytes", "caf\xC3\xA9", true},
        Case{"three bytes", "\xE2\x82\xAC", true}, Case{"four bytes", "\xF0\x9F\x93\xBA", true},
        Case{"last code point", "\xF4\x8F\xBF\xBF", true},
        Case{"multibyte after eight ascii", "12345678\xC3\xA9", true}, Case{"latin-1 byte", "caf\xE9", false},
        Case{"stray continuation", "\x80", false}, Case{"overlong slash", "\xC0\xAF", false},
        Case{"overlong two-byte lead", "\xC1\xBF", false}, Case{"overlong three bytes", "\xE0\x80\xAF", false},
        Case{"overlong four bytes", "\xF0\x80\x80\xAF", false}, Case{"high surrogate", "\xED\xA0\x80", false},
        Case{"low surrogate", "\xED\xBF\xBF", false}, Case{"past U+10FFFF", "\xF4\x90\x80\x80", false},
        Case{"lead F5", "\xF5\x80\x80\x80", false}, Case{"truncated at end", "abc\xE2\x82", false},
        Case{"truncated before ascii", "\xE2\x82z", false}, Case{"truncated in the fast path", "\xC3zzzzzzzzzz", false},
        Case{"byte FF", "\xFF", false}),
    testsupport::NameByWhat());

} // namespace
