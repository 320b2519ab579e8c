#include <player/engine/Decoder.h>

#include <algorithm>
#include <thread>

namespace player {
namespace {

// Frame threads beyond this add a picture each to memory and delay to the first picture, and
// measured no faster on 1080p H.264.
constexpr unsigned kMaxVideoDecoderThreads = 4;

} // namespace

std::optional<Failure> Decoder::open(const AVStream* stream)
{
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        return Failure::FindCodec;
    context_.reset(avcodec_alloc_context3(codec));
    if (!context_ || avcodec_parameters_to_context(context_.get(), stream->codecpar) < 0)
        return Failure::OpenCodec;
    context_->pkt_timebase = stream->time_base;
    if (codec->type == AVMEDIA_TYPE_VIDEO)
        context_->thread_count
            = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, kMaxVideoDecoderThreads));
    if (avcodec_open2(context_.get(), codec, nullptr) < 0)
        return Failure::OpenCodec;
    timeBase_ = stream->time_base;
    return std::nullopt;
}

int Decoder::send(const AVPacket* packet)
{
    return avcodec_send_packet(context_.get(), packet);
}

int Decoder::receive(AVFrame* frame)
{
    return avcodec_receive_frame(context_.get(), frame);
}

void Decoder::flush()
{
    avcodec_flush_buffers(context_.get());
}

} // namespace player
