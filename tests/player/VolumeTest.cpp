/*
 * Checks the scaling of 16-bit samples held as raw bytes. The helpers turn samples into bytes and
 * back around each call, since the volume is applied to the byte buffer in place.
 */
#include <player/engine/Volume.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

std::vector<std::uint8_t> bytesOf(const std::vector<std::int16_t>& samples)
{
    std::vector<std::uint8_t> bytes(samples.size() * sizeof(std::int16_t));
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    return bytes;
}

std::vector<std::int16_t> samplesOf(const std::vector<std::uint8_t>& bytes)
{
    // The division drops an odd last byte, which is why the second test checks that byte
    // separately.
    std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
    return samples;
}

TEST(Volume, ScalesEverySampleAndLeavesFullVolumeAlone)
{
    // Holds both ends of the range and a small odd value that shows the rounding: 3 * 0.5 = 1.5
    // becomes 2, and 3 * 0.25 = 0.75 becomes 1.
    const std::vector<std::int16_t> loud = {32767, -32768, 1000, -1000, 3, 0};
    struct Case {
        double volume;
        std::vector<std::int16_t> expected;
    };
    // A volume above 1 does not amplify, so 1.5 gives the same samples as 1.
    const Case cases[] = {
        {1.0, loud},
        {1.5, loud},
        {0.5, {16384, -16384, 500, -500, 2, 0}},
        {0.25, {8192, -8192, 250, -250, 1, 0}},
        {0.0, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = bytesOf(loud);
        player::applyVolume(bytes, c.volume);
        EXPECT_EQ(samplesOf(bytes), c.expected) << "volume " << c.volume;
    }
}

TEST(Volume, LeavesATrailingOddByteAlone)
{
    std::vector<std::uint8_t> bytes = bytesOf({2000});
    bytes.push_back(0x7F);
    player::applyVolume(bytes, 0.5);
    ASSERT_EQ(bytes.size(), 3u);
    EXPECT_EQ(samplesOf(bytes), std::vector<std::int16_t>{1000});
    EXPECT_EQ(bytes[2], 0x7F);
}

} // namespace
