#include <player/engine/Demuxer.h>

#include <algorithm>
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
        av_dict_set_int(&options, "reconnect_delay_max", kReconnectDelayMaxSec, 0);
    }
    armDeadline();
    const int opened = avformat_open_input(&context_, url.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0)
        return opened == AVERROR_PROTOCOL_NOT_FOUND ? Failure::NotSupported : Failure::OpenFile;
    // Only a connection that was once made is taken up again after a network error: a refused
    // connection or an unknown host fails at once.
    if (isHttp(url) && context_->pb)
        av_opt_set(context_->pb, "reconnect_on_network_error", "1", AV_OPT_SEARCH_CHILDREN);

    armDeadline();
    if (avformat_find_stream_info(context_, nullptr) < 0)
        return Failure::FindStreamInformation;

    // Live is what the stream says, not whether the server takes ranges: a playlist without
    // an end has no duration, a stream without a length has neither. Only the latter has no
    // known end to reconnect before, so reconnect alone would not take up a dropped one: it
    // reconnects at its end too. Something with a length never does, as its end is real.
    live_ = context_->duration <= 0;
    if (live_ && isHttp(url) && context_->pb && avio_size(context_->pb) <= 0)
        av_opt_set(context_->pb, "reconnect_at_eof", "1", AV_OPT_SEARCH_CHILDREN);
    return std::nullopt;
}

std::optional<double> Demuxer::durationSec() const
{
    if (live_)
        return std::nullopt;
    return static_cast<double>(context_->duration) / AV_TIME_BASE;
}

double Demuxer::startTimeSec() const
{
    return context_->start_time == AV_NOPTS_VALUE ? 0 : static_cast<double>(context_->start_time) / AV_TIME_BASE;
}

bool Demuxer::timestampsMayJump() const
{
    return (context_->iformat->flags & AVFMT_TS_DISCONT) != 0;
}

ReadResult Demuxer::read(AVPacket* packet)
{
    armDeadline();
    const int result = av_read_frame(context_, packet);
    if (result >= 0)
        return ReadResult::Packet;
    // Out of time or aborted comes first: the end-of-file check below must not read again.
    if (aborted_ || timedOut_)
        return ReadResult::Stopped;
    if (result == AVERROR_EOF || (context_->pb && context_->pb->eof_reached && !context_->pb->error))
        return ReadResult::End;
    if (context_->pb && context_->pb->error < 0)
        return ReadResult::Failed;
    return ReadResult::Skipped;
}

BestStreams Demuxer::bestStreams() const
{
    BestStreams best;
    const int video = av_find_best_stream(context_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (video >= 0 && !(context_->streams[video]->disposition & AV_DISPOSITION_ATTACHED_PIC))
        best.video = video;
    best.audio = std::max(av_find_best_stream(context_, AVMEDIA_TYPE_AUDIO, -1, best.video, nullptr, 0), -1);
    best.subtitle = std::max(av_find_best_stream(context_, AVMEDIA_TYPE_SUBTITLE, -1, -1, nullptr, 0), -1);
    return best;
}

int Demuxer::streamCount() const
{
    return static_cast<int>(context_->nb_streams);
}

const AVStream* Demuxer::stream(int index) const
{
    return index >= 0 && index < streamCount() ? context_->streams[index] : nullptr;
}

std::optional<double> Demuxer::frameDurationSec(int index) const
{
    const AVRational rate = av_guess_frame_rate(context_, context_->streams[index], nullptr);
    if (rate.num <= 0 || rate.den <= 0)
        return std::nullopt;
    return av_q2d(av_inv_q(rate));
}

StreamInfo Demuxer::describe() const
{
    return describeStreams(context_);
}

bool Demuxer::seek(double seconds)
{
    armDeadline();
    const int64_t start = context_->start_time == AV_NOPTS_VALUE ? 0 : context_->start_time;
    const int64_t target = start + static_cast<int64_t>(seconds * AV_TIME_BASE);
    return avformat_seek_file(context_, -1, INT64_MIN, target, target, 0) >= 0;
}

} // namespace player
