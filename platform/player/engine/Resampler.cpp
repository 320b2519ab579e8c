/*
 * Converts decoded audio frames to interleaved signed 16-bit stereo at one fixed rate and appends
 * the bytes to the caller's buffer. The swresample context is built from the first frame and
 * rebuilt when a frame's rate, format or channel layout differs from the remembered input, so a
 * stream may change its format midway.
 */
#include <player/engine/Resampler.h>

#include <player/engine/AudioFormat.h>

namespace player {

Resampler::~Resampler()
{
    swr_free(&context_);
    av_channel_layout_uninit(&inputLayout_);
}

bool Resampler::setUp(const AVFrame* frame)
{
    swr_free(&context_);
    av_channel_layout_uninit(&inputLayout_);
    AVChannelLayout input{};
    // An unspecified or invalid layout is replaced by the default for its channel count, for
    // example stereo for 2.
    if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || !av_channel_layout_check(&frame->ch_layout))
        av_channel_layout_default(&input, frame->ch_layout.nb_channels);
    else if (av_channel_layout_copy(&input, &frame->ch_layout) < 0)
        return false;
    AVChannelLayout output = AV_CHANNEL_LAYOUT_STEREO;
    const int allocated = swr_alloc_set_opts2(&context_, &output, AV_SAMPLE_FMT_S16, kOutputSampleRateHz, &input,
        static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0, nullptr);
    if (allocated < 0 || swr_init(context_) < 0) {
        av_channel_layout_uninit(&input);
        // A null context makes the next convert try the set-up again.
        swr_free(&context_);
        return false;
    }
    // The struct copy hands over any memory the layout owns, so input must not be uninitialised
    // here.
    inputLayout_ = input;
    inputRate_ = frame->sample_rate;
    inputFormat_ = frame->format;
    return true;
}

bool Resampler::convert(const AVFrame* frame, std::vector<std::uint8_t>& output)
{
    if (!context_ || frame->sample_rate != inputRate_ || frame->format != inputFormat_
        || av_channel_layout_compare(&frame->ch_layout, &inputLayout_) != 0) {
        if (frame->ch_layout.nb_channels <= 0 || frame->sample_rate <= 0 || !setUp(frame))
            return false;
    }
    // An upper bound that includes samples buffered in the context; the output is cut to the real
    // count below.
    const int capacity = swr_get_out_samples(context_, frame->nb_samples);
    if (capacity < 0)
        return false;
    const std::size_t start = output.size();
    output.resize(start + static_cast<std::size_t>(capacity) * kOutputBytesPerFrame);
    std::uint8_t* destination = output.data() + start;
    const int converted = swr_convert(
        context_, &destination, capacity, const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples);
    if (converted < 0) {
        output.resize(start);
        return false;
    }
    output.resize(start + static_cast<std::size_t>(converted) * kOutputBytesPerFrame);
    return true;
}

} // namespace player
