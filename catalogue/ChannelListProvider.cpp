#include <catalogue/ChannelListProvider.h>

#include <foundation/Exception.h>
#include <foundation/Http.h>
#include <foundation/JsonReader.h>
#include <movara/BuildSettings.h>

#include <array>
#include <string_view>

namespace movara {
namespace {

// The members read from each element, in the order of the record's setters.
constexpr std::array<std::string_view, 5> kMemberNames
    = {"id", "channelName", "channelHomepage", "channelLogo", "channelUrl"};
constexpr int kNoField = -1;

// Builds the records while the reader goes through the text, so that the body is walked
// once and no value tree is held beside it. Stops the reading at the first shape that gives
// no list: an object with members at the top, or an element that is not an object.
class RecordBuilder : public foundation::JsonHandler {
public:
    bool null() override { return value(std::nullopt); }
    bool boolean(bool) override { return value(std::nullopt); }
    // A number is kept as its decimal text, as it is written.
    bool number(std::string_view text) override { return value(text); }
    bool string(std::string_view text) override { return value(text); }
    bool key(std::string_view name) override
    {
        if (depth_ == 1) {
            return false; // the top is an object with a member
        }
        if (depth_ == 2) {
            field_ = kNoField;
            for (std::size_t i = 0; i < kMemberNames.size(); ++i)
                if (kMemberNames[i] == name)
                    field_ = static_cast<int>(i);
        }
        return true;
    }
    bool startArray() override { return open(false); }
    bool startObject() override { return open(true); }
    bool endArray() override { return close(); }
    bool endObject() override { return close(); }

    std::shared_ptr<ChannelList> take() { return std::move(channels_); }

private:
    bool open(bool object)
    {
        ++depth_;
        if (depth_ == 2) {
            if (!object) {
                return false; // an element that is an array
            }
            fields_.fill(std::nullopt);
        } else if (depth_ == 3) {
            // An array or object under one of the names leaves its field absent.
            setField(std::nullopt);
        }
        return true;
    }
    bool close()
    {
        if (depth_ == 2) {
            auto channel = std::make_shared<Channel>();
            channel->setChannelId(std::move(fields_[0]));
            channel->setChannelName(std::move(fields_[1]));
            channel->setChannelHomepage(std::move(fields_[2]));
            channel->setChannelLogo(std::move(fields_[3]));
            channel->setChannelUrl(std::move(fields_[4]));
            channels_->push_back(std::move(channel));
        }
        --depth_;
        return true;
    }
    bool value(std::optional<std::string_view> text)
    {
        if (depth_ == 1)
            return false; // an element that is a string, number, boolean or null
        if (depth_ == 2)
            setField(text);
        return true;
    }
    // Copies the text only when it fills one of the five fields.
    void setField(std::optional<std::string_view> text)
    {
        if (field_ != kNoField)
            fields_[static_cast<std::size_t>(field_)] = text ? Text(std::string(*text)) : std::nullopt;
        field_ = kNoField;
    }

    int depth_ = 0;
    int field_ = kNoField;
    std::array<Text, 5> fields_;
    std::shared_ptr<ChannelList> channels_ = std::make_shared<ChannelList>();
};

[[noreturn]] void raise(const char* reason)
{
    throw foundation::Exception("ChannelListUnavailable", reason);
}

} // namespace

std::shared_ptr<ChannelList> ChannelListProvider::getChannels()
{
    std::optional<std::string> body = foundation::httpGet(settings::kChannelServerUrl);
    // The status of the answer is not looked at: an error page fails as text, and a JSON
    // array sent with an error status still gives its channels.
    if (!body)
        raise("the channel server gave no answer");
    return channelsFromBody(std::move(*body));
}

std::shared_ptr<ChannelList> ChannelListProvider::channelsFromBody(std::string body)
{
    // Every answer that gives no list raises, so that the screen shows the built-in list
    // instead of an empty table: no answer, a body that is not UTF-8, an empty or blank
    // body, a text the JSON reader refuses, an object with members at the top and an
    // element that is not an object. Only an empty array or an empty object is an honest
    // empty list.
    // The reader refuses a body that is not UTF-8 along with every other text it refuses.
    RecordBuilder builder;
    switch (foundation::readJsonInPlace(body, builder)) {
    case foundation::JsonResult::kAccepted: return builder.take();
    case foundation::JsonResult::kStopped: raise("the channel list is not an array of objects");
    case foundation::JsonResult::kRefused: break;
    }
    raise("the channel list is not JSON");
}

} // namespace movara
