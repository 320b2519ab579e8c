// A picture ready to show: 32-bit pixels 0xffRRGGBB in native byte order, rows of `stride`
// bytes, the layout QImage::Format_RGB32 wraps without a copy.
#pragma once

#include <cstdint>
#include <vector>

namespace player {

struct VideoImage {
    int width = 0;
    int height = 0;
    int stride = 0;
    double ptsSec = 0;
    std::vector<std::uint8_t> pixels;
};

} // namespace player
