// The remote channel list: one synchronous GET of the channel server, its JSON array turned
// into a new list of Channel records.
#pragma once

#include <catalogue/Channel.h>

#include <memory>
#include <string>

namespace movara {

class ChannelListProvider {
public:
    // Blocks until the request has completed or failed. Raises foundation::Exception when
    // the answer gives no usable list (see channelsFromBody), so that the caller can fall
    // back to the built-in list.
    std::shared_ptr<ChannelList> getChannels();

    // Turns the body of an answer into records, with the same outcome as getChannels.
    static std::shared_ptr<ChannelList> channelsFromBody(std::string body);
};

} // namespace movara
