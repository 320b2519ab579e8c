/*
 * Scales and converts a decoded frame into a 32-bit RGB image, keeping one scaler context between
 * calls.
 */
#include <player/engine/Converter.h>

namespace player {
namespace {

// Rows padded so that libswscale's vector code can write whole blocks.
constexpr int kRowAlignmentBytes = 64;

} // namespace

Converter::~Converter()
{
    sws_freeContext(context_);
}

bool Converter::convert(const AVFrame* frame, int width, int height, VideoImage& image)
{
    if (width <= 0 || height <= 0)
        return false;
    // Returns the same context while sizes and formats stay the same; otherwise it frees the old
    // one, so the member must take the result.
    context_ = sws_getCachedContext(context_, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
        width, height, AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!context_)
        return false;
    image.width = width;
    image.height = height;
    // Rounds up to a multiple of 64: a width of 100 needs 400 bytes and gets 448.
    image.stride = (width * 4 + kRowAlignmentBytes - 1) / kRowAlignmentBytes * kRowAlignmentBytes;
    image.pixels.resize(static_cast<std::size_t>(image.stride) * height);
    uint8_t* planes[4] = {image.pixels.data(), nullptr, nullptr, nullptr};
    const int strides[4] = {image.stride, 0, 0, 0};
    return sws_scale(context_, frame->data, frame->linesize, 0, frame->height, planes, strides) == height;
}

} // namespace player
