#include "player/engine/Decoder.h"

namespace player {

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
        context_->thread_count = 0;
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
