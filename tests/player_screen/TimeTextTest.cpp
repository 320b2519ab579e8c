/*
 * Runs formatTime over a table of signs and seconds.
 */
#include <player/screen/TimeText.h>

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(TimeText, SignHoursThenTwoDigitMinutesAndSeconds)
{
    struct Case {
        const char* sign;
        double seconds;
        const char* text;
    };
    // Fractions are cut, not rounded: 59.99 gives 59. Hours go past 24, and negative or NaN
    // seconds count as zero with the sign kept.
    const Case cases[] = {
        {"", 0, "0:00:00"},
        {"", 59.99, "0:00:59"},
        {"-", 61, "-0:01:01"},
        {"", 3600, "1:00:00"},
        {"-", 36 * 3600 + 5 * 60 + 9, "-36:05:09"},
        {"", -3, "0:00:00"},
        {"-", std::numeric_limits<double>::quiet_NaN(), "-0:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(player::formatTime(QString::fromUtf8(c.sign), c.seconds), QString::fromUtf8(c.text)) << c.seconds;
}

} // namespace
