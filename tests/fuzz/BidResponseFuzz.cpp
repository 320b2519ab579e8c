// Any bytes as an ad server's bid response, and as a bid's markup: never a crash, a hang or
// a leak.
#include <ads/BidResponse.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ads::readBidResponse(bytes, QStringLiteral("req-1"));
    ads::readImageCreative(bytes);
    return 0;
}
