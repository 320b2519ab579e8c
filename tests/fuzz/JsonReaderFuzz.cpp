// Feeds arbitrary bytes to the JSON reader and to the channel list built on it: neither may
// crash, hang or leak, and the reader's answer must not depend on the path taken.
#include <catalogue/ChannelListProvider.h>
#include <foundation/Exception.h>
#include <foundation/JsonReader.h>

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const bool accepted = foundation::parseJson(text).has_value();
    try {
        movara::ChannelListProvider::channelsFromBody(text);
    } catch (const foundation::Exception&) {
        return 0;
    }
    // A list came back, so the reader accepted the text.
    if (!accepted)
        std::abort();
    return 0;
}
