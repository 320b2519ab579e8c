/*
 * Joins two bundled property lists by index into new channel records: readList loads each one, and
 * initializeOfflineChannelList walks the names and picks the URL at the same position. The name
 * list alone sets the length, so surplus URLs are dropped.
 */
#include <catalogue/OfflineChannelList.h>

#include <foundation/Bundle.h>
#include <foundation/PropertyList.h>

#include <string>
#include <vector>

namespace movara {
namespace {

using Entries = std::optional<std::vector<foundation::PropertyListText>>;

Entries readList(const char* name)
{
    const auto path = foundation::Bundle::main().pathForResource(name, "plist");
    return path ? foundation::readPropertyListArray(*path) : std::nullopt;
}

} // namespace

std::shared_ptr<ChannelList> initializeOfflineChannelList()
{
    const Entries names = readList("ChannelList");
    const Entries urls = readList("ChannelUrl");

    auto channels = std::make_shared<ChannelList>();
    // Without a name list the count is 0 and an empty list comes back, even when URLs were read.
    const std::size_t count = names ? names->size() : 0;
    channels->reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        auto channel = std::make_shared<Channel>();
        channel->setChannelId(std::to_string(i));
        channel->setChannelName((*names)[i]);
        // A URL list shorter than the name list leaves the later channels without a URL.
        channel->setChannelUrl(urls && i < urls->size() ? (*urls)[i] : std::nullopt);
        channels->push_back(std::move(channel));
    }
    return channels;
}

} // namespace movara
