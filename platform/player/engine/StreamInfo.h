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
    // Pictures only: the coded size, and the width over height they are meant to be shown at
    // (pixels need not be square), for fitting or filling the screen.
    int width = 0;
    int height = 0;
    double displayAspectRatio = 0;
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
