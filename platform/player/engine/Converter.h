// Decoded pictures converted and scaled in one libswscale pass straight to the display size.
#pragma once

#include <player/engine/FFmpeg.h>
#include <player/engine/VideoImage.h>

namespace player {

class Converter {
public:
    Converter() = default;
    ~Converter();
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Fills the image at the given size, reusing its pixel buffer; false when no scaler can be
    // set up for the picture.
    bool convert(const AVFrame* frame, int width, int height, VideoImage& image);

private:
    SwsContext* context_ = nullptr;
};

} // namespace player
