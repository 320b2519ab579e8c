// What the info panel shows of an open stream: its container, bit rate, each stream's
// description and the metadata.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct AVFormatContext;

namespace player {

struct StreamDescription {
    int index = 0; // the stream's index in the container
    std::string description; // as FFmpeg describes it: codec, profile, size or rate, ...
    std::string language; // from the stream's metadata; empty when not given
};

struct StreamInfo {
    std::string format; // the container's long name, else its short name
    long long bitRateBitsPerSec = 0; // 0 when not known
    std::vector<StreamDescription> video;
    std::vector<StreamDescription> audio;
    std::vector<StreamDescription> subtitles;
    std::vector<std::pair<std::string, std::string>> metadata; // the container's, in its order
};

StreamInfo describeStreams(const AVFormatContext* context);

} // namespace player
