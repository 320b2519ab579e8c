// The built-in channel list, read from the two index-aligned property lists of the app
// bundle: "ChannelList" (names) and "ChannelUrl" (stream URLs).
#pragma once

#include <catalogue/Channel.h>

#include <memory>

namespace movara {

// A new list, never none: one record per name, with the index as its id, the name and the
// URL at the same index (absent where the URL list has none).
std::shared_ptr<ChannelList> initializeOfflineChannelList();

} // namespace movara
