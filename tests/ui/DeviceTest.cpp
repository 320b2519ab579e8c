/*
 * Checks how screen bounds decide between phone and tablet, and how ScopedDeviceIdiom changes what
 * the shared device reports until its scope ends.
 */
#include <ui/Device.h>

#include <gtest/gtest.h>

namespace {

using ui::Device;
using ui::UserInterfaceIdiom;

TEST(Device, APhoneWhenTheScreensShorterSideIsUnder600PointsElseATablet)
{
    struct Case {
        QRect bounds;
        UserInterfaceIdiom idiom;
    };
    // The shorter side decides, so 390 by 844 and 844 by 390 are both phones. 599 and 600 lie on
    // either side of the limit, and 600 itself is a tablet. A null rectangle has width 0 and
    // counts as a phone.
    const Case cases[] = {
        {QRect(0, 0, 390, 844), UserInterfaceIdiom::Phone}, {QRect(0, 0, 844, 390), UserInterfaceIdiom::Phone},
        {QRect(0, 0, 599, 2000), UserInterfaceIdiom::Phone}, {QRect(0, 0, 600, 2000), UserInterfaceIdiom::Pad},
        {QRect(0, 0, 1920, 1053), UserInterfaceIdiom::Pad}, {QRect(), UserInterfaceIdiom::Phone}, // no screen at all
    };
    for (const Case& c : cases)
        EXPECT_EQ(Device::idiomForScreenBounds(c.bounds), c.idiom) << c.bounds.width() << "x" << c.bounds.height();
}

TEST(Device, ATestCanMakeItReportAKindOrNoneForItsScope)
{
    Device& device = Device::currentDevice();
    EXPECT_TRUE(device.respondsToUserInterfaceIdiom());
    {
        const ui::ScopedDeviceIdiom silent(std::nullopt);
        EXPECT_FALSE(device.respondsToUserInterfaceIdiom());
        {
            const ui::ScopedDeviceIdiom tablet(UserInterfaceIdiom::Pad);
            EXPECT_TRUE(device.respondsToUserInterfaceIdiom());
            EXPECT_EQ(device.userInterfaceIdiom(), UserInterfaceIdiom::Pad);
        }
        // Scopes nest: leaving the inner one brings back the outer one's silence, not the device's
        // own answer.
        EXPECT_FALSE(device.respondsToUserInterfaceIdiom());
    }
    EXPECT_TRUE(device.respondsToUserInterfaceIdiom());
}

} // namespace
