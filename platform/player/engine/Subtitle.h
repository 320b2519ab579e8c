// A subtitle's text and the media times it is shown between.
#pragma once

#include <string>

namespace player {

struct Subtitle {
    std::string text;
    double showSec = 0;
    double hideSec = 0;
};

} // namespace player
