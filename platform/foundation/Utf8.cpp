/*
 * Walks the bytes once from the front and answers false at the first malformed sequence; empty
 * input is valid. Each turn skips eight ASCII bytes, or one, or checks a whole multi-byte sequence
 * and steps past it.
 */
#include <foundation/Utf8.h>

#include <cstdint>
#include <cstring>

namespace foundation {
namespace {

constexpr std::uint64_t kHighBitsMask = 0x8080808080808080ULL;

} // namespace

bool isValidUtf8(std::string_view bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* const end = p + bytes.size();
    while (p < end) {
        // Bodies are mostly ASCII: step over eight such bytes at a time.
        if (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, sizeof word);
            // One high bit set anywhere in the word sends this turn to the single-sequence path,
            // whatever the byte order.
            if ((word & kHighBitsMask) == 0) {
                p += 8;
                continue;
            }
        }
        const unsigned char lead = *p;
        if (lead < 0x80) {
            ++p;
            continue;
        }
        int length;
        unsigned char low = 0x80, high = 0xBF; // the range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0; // overlong
            else if (lead == 0xED)
                high = 0x9F; // surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90; // overlong
            else if (lead == 0xF4)
                high = 0x8F; // past U+10FFFF
        } else {
            // Leads 0x80 to 0xC1 and 0xF5 to 0xFF end here.
            return false;
        }
        // Must come before the reads of p[1] and beyond, which could otherwise pass the end.
        if (end - p < length)
            return false;
        // For E0 80 80 low is 0xA0, so the second byte 0x80 is refused.
        if (p[1] < low || p[1] > high)
            return false;
        for (int i = 2; i < length; ++i)
            if ((p[i] & 0xC0) != 0x80)
                return false;
        p += length;
    }
    return true;
}

} // namespace foundation
