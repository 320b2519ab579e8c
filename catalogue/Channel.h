// One TV channel: five texts, each one optional. A plain record filled through its setters.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace movara {

// A text or nothing (absent).
using Text = std::optional<std::string>;

class Channel {
public:
    const Text& channelId() const { return channelId_; }
    const Text& channelName() const { return channelName_; }
    const Text& channelHomepage() const { return channelHomepage_; }
    const Text& channelLogo() const { return channelLogo_; }
    const Text& channelUrl() const { return channelUrl_; }

    void setChannelId(Text value) { channelId_ = std::move(value); }
    void setChannelName(Text value) { channelName_ = std::move(value); }
    void setChannelHomepage(Text value) { channelHomepage_ = std::move(value); }
    void setChannelLogo(Text value) { channelLogo_ = std::move(value); }
    void setChannelUrl(Text value) { channelUrl_ = std::move(value); }

private:
    Text channelId_;
    Text channelName_;
    Text channelHomepage_;
    Text channelLogo_;
    Text channelUrl_;
};

// The channel list: ordered and growable; the table's row number is the index into it. The
// list is the only holder of its records.
using ChannelList = std::vector<std::shared_ptr<Channel>>;

} // namespace movara
