/*
 * Feeds frames through a graph of buffer, bwdif and buffersink, which filter() has build() make at
 * the first interlaced frame. From then on progressive frames take the same way, which keeps them
 * in order with those the filter holds. If a build fails, unavailable_ stays set and frames go
 * straight to the sink.
 */
#include <player/engine/Deinterlacer.h>

#include <algorithm>
#include <string>

namespace player {

Deinterlacer::~Deinterlacer()
{
    avfilter_graph_free(&graph_);
}

void Deinterlacer::reset()
{
    // Frees the filters with the graph and nulls graph_; the two pointers into it must be cleared
    // by hand.
    avfilter_graph_free(&graph_);
    source_ = nullptr;
    sinkFilter_ = nullptr;
}

bool Deinterlacer::build(const AVFrame* frame)
{
    reset();
    graph_ = avfilter_graph_alloc();
    if (!graph_)
        return false;
    graph_->nb_threads = 1;
    // An unknown aspect ratio of 0/1 is passed as 1/1.
    const std::string arguments = "video_size=" + std::to_string(frame->width) + "x" + std::to_string(frame->height)
        + ":pix_fmt=" + std::to_string(frame->format) + ":time_base=" + std::to_string(timeBase_.num) + "/"
        + std::to_string(timeBase_.den) + ":pixel_aspect=" + std::to_string(std::max(frame->sample_aspect_ratio.num, 1))
        + "/" + std::to_string(std::max(frame->sample_aspect_ratio.den, 1));
    AVFilterContext* deinterlace = nullptr;
    // send_frame gives one picture per frame, not one per field, and deint=interlaced leaves
    // frames not marked as interlaced as they are.
    if (avfilter_graph_create_filter(&source_, avfilter_get_by_name("buffer"), "in", arguments.c_str(), nullptr, graph_)
            < 0
        || avfilter_graph_create_filter(&deinterlace, avfilter_get_by_name("bwdif"), "deinterlace",
               "mode=send_frame:parity=auto:deint=interlaced", nullptr, graph_)
            < 0
        || avfilter_graph_create_filter(
               &sinkFilter_, avfilter_get_by_name("buffersink"), "out", nullptr, nullptr, graph_)
            < 0
        || avfilter_link(source_, 0, deinterlace, 0) < 0 || avfilter_link(deinterlace, 0, sinkFilter_, 0) < 0
        || avfilter_graph_config(graph_, nullptr) < 0) {
        reset();
        return false;
    }
    width_ = frame->width;
    height_ = frame->height;
    format_ = frame->format;
    return true;
}

void Deinterlacer::filter(AVFrame* frame, const std::function<void(AVFrame*)>& sink)
{
    const bool changed = frame->width != width_ || frame->height != height_ || frame->format != format_;
    if (unavailable_ || (!graph_ && !frame->interlaced_frame)) {
        sink(frame);
        return;
    }
    // A new size or format needs a new graph; pictures still held in the old one are dropped.
    if ((!graph_ || changed) && !build(frame)) {
        unavailable_ = true;
        sink(frame);
        return;
    }
    if (frame->interlaced_frame)
        ++deinterlaced_;
    // KEEP_REF leaves the caller's frame its own. The filter may hold a picture until the next
    // arrives, so the loop below can yield nothing.
    if (av_buffersrc_add_frame_flags(source_, frame, AV_BUFFERSRC_FLAG_KEEP_REF) < 0)
        return;
    // The filter's output runs on a finer time base of its own (bwdif doubles it); callers
    // read timestamps in the decoder's.
    const AVRational outputTimeBase = av_buffersink_get_time_base(sinkFilter_);
    while (av_buffersink_get_frame(sinkFilter_, output_.get()) >= 0) {
        // With a decoder base of 1/25 the output's is 1/50, so a pts of 6 becomes 3.
        if (output_->pts != AV_NOPTS_VALUE)
            output_->pts = av_rescale_q(output_->pts, outputTimeBase, timeBase_);
        // The picture is released right after the call, so a sink that keeps it needs its own
        // reference.
        sink(output_.get());
        av_frame_unref(output_.get());
    }
}

} // namespace player
