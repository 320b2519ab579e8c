// A subtitle's text and the times it is shown between, counted as the playing position is.
#pragma once

#include <string>

namespace player {

struct Subtitle {
    std::string text;
    double showSec = 0;
    double hideSec = 0;
};

} // namespace player
