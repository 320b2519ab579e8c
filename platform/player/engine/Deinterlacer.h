// Deinterlacing with libavfilter's bwdif. The filter graph is built at the first interlaced
// picture, so progressive streams never pay for it; progressive pictures pass through.
#pragma once

#include <player/engine/FFmpeg.h>

#include <functional>

namespace player {

class Deinterlacer {
public:
    explicit Deinterlacer(AVRational timeBase)
        : timeBase_(timeBase)
    { }
    ~Deinterlacer();
    Deinterlacer(const Deinterlacer&) = delete;
    Deinterlacer& operator=(const Deinterlacer&) = delete;

    // Hands each picture that comes out to the sink; the picture's pts is in the time base.
    void filter(AVFrame* frame, const std::function<void(AVFrame*)>& sink);
    // Forgets pictures held for the next output, as after a seek.
    void reset();
    long long deinterlacedFrameCount() const { return deinterlaced_; }

private:
    bool build(const AVFrame* frame);

    AVRational timeBase_;
    AVFilterGraph* graph_ = nullptr;
    AVFilterContext* source_ = nullptr;
    AVFilterContext* sinkFilter_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int format_ = -1;
    bool unavailable_ = false;
    long long deinterlaced_ = 0;
    FramePtr output_{av_frame_alloc()};
};

} // namespace player
