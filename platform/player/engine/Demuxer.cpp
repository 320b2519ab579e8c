#include <player/engine/Demuxer.h>

#include <string_view>

namespace player {
namespace {

bool isHttp(std::string_view url)
{
    return url.starts_with("http://") || url.starts_with("https://");
}

} // namespace

Demuxer::~Demuxer()
{
    avformat_close_input(&context_);
}

int Demuxer::interrupted(void* self)
{
    auto* demuxer = static_cast<Demuxer*>(self);
    if (demuxer->aborted_)
        return 1;
    if (std::chrono::steady_clock::now().time_since_epoch().count() > demuxer->deadline_) {
        demuxer->timedOut_ = true;
        return 1;
    }
    return 0;
}

void Demuxer::armDeadline()
{
    deadline_ = (std::chrono::steady_clock::now() + kNoDataTimeoutSec).time_since_epoch().count();
}

std::optional<Failure> Demuxer::open(const std::string& url)
{
    context_ = avformat_alloc_context();
    if (!context_)
        return Failure::OpenFile;
    context_->interrupt_callback = {&Demuxer::interrupted, this};

    AVDictionary* options = nullptr;
    av_dict_set_int(&options, "probesize", kProbeSizeBytes, 0);
    av_dict_set_int(&options, "analyzeduration", kAnalyzeDurationUsec, 0);
    if (isHttp(url)) {
        av_dict_set(&options, "reconnect", "1", 0);
        av_dict_set(&options, "reconnect_streamed", "1", 0);
        av_dict_set(&options, "reconnect_on_network_error", "1", 0);
        av_dict_set_int(&options, "reconnect_delay_max", kReconnectDelayMaxSec, 0);
    }
    armDeadline();
    const int opened = avformat_open_input(&context_, url.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0)
        return opened == AVERROR_PROTOCOL_NOT_FOUND ? Failure::NotSupported : Failure::OpenFile;

    // A live stream has no known end to reconnect before, so reconnect alone would not take
    // up a dropped one: it must reconnect at its end too. Only once the answer has shown that
    // the stream is live, since a file of known size would reconnect at its real end.
    if (isHttp(url) && context_->pb && !(context_->pb->seekable & AVIO_SEEKABLE_NORMAL))
        av_opt_set(context_->pb, "reconnect_at_eof", "1", AV_OPT_SEARCH_CHILDREN);

    armDeadline();
    if (avformat_find_stream_info(context_, nullptr) < 0)
        return Failure::FindStreamInformation;
    return std::nullopt;
}

int Demuxer::read(AVPacket* packet)
{
    armDeadline();
    const int result = av_read_frame(context_, packet);
    if (result == AVERROR_EOF || (result < 0 && context_->pb && avio_feof(context_->pb) && !context_->pb->error))
        return AVERROR_EOF;
    if (result < 0 && (aborted_ || timedOut_))
        return AVERROR_EXIT;
    return result;
}

bool Demuxer::seek(double seconds)
{
    armDeadline();
    const int64_t start = context_->start_time == AV_NOPTS_VALUE ? 0 : context_->start_time;
    const int64_t target = start + static_cast<int64_t>(seconds * AV_TIME_BASE);
    return avformat_seek_file(context_, -1, INT64_MIN, target, target, 0) >= 0;
}

} // namespace player
