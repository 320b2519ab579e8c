/*
 * Checks that the plain text is taken out of ASS subtitle events, without style overrides and with
 * escapes resolved.
 */
#include <player/engine/SubtitleText.h>

#include <gtest/gtest.h>

namespace {

TEST(SubtitleText, TakesTheTextOfAnAssEvent)
{
    const std::pair<const char*, const char*> cases[] = {
        {"0,0,Default,,0,0,0,,Hello", "Hello"},
        {"3,0,Default,,0,0,0,,Two\\Nlines", "Two\nlines"},
        {"1,0,Default,,0,0,0,,{\\i1}Slanted{\\i0} text", "Slanted text"},
        {"1,0,Default,,0,0,0,,Commas, kept, as text", "Commas, kept, as text"},
        {"1,0,Default,,0,0,0,,hard\\hspace", "hard space"},
        {"not an event", ""},
    };
    // The text starts after the eighth comma, so later commas belong to it.
    for (const auto& [event, text] : cases)
        EXPECT_EQ(player::textOfAssEvent(event), text) << event;
}

} // namespace
