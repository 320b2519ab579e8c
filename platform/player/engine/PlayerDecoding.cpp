// The player's decoding threads and its audio output thread.
#include <player/engine/AudioFormat.h>
#include <player/engine/Deinterlacer.h>
#include <player/engine/PlayerImpl.h>
#include <player/engine/Resampler.h>
#include <player/engine/SubtitleText.h>

extern "C" {
#include <libavutil/imgutils.h>
}

#include <chrono>
#include <cmath>

namespace player {
namespace {

// The longest the output thread waits for sound, or for playback to go on, without being
// woken: a backstop, as new sound and every change of state wake it.
constexpr std::chrono::milliseconds kOutputBackstopMs{100};

// Feeds one track's packets to its decoder and hands each decoded frame to `handle`, which
// answers false to end the thread. A new serial (a seek) flushes the decoder and is told to
// `restart`; packets of a serial that is no longer current are dropped. Marks the serial
// finished when the decoder has given its last frame. Packets and frames the decoder refuses
// are played past and counted in `skipped`. `took` is told of each packet taken.
template <typename Took, typename Restart, typename Handle>
void decodeStream(Track& track, const std::atomic<int>& currentSerial, std::atomic<long long>& skipped, AVFrame* frame,
    std::stop_token stop, Took took, Restart restart, Handle handle)
{
    Decoder& decoder = track.decoder;
    int serial = 0;
    for (;;) {
        // Between this pop and the next the packet is in no queue, so decodingSec carries its
        // duration meanwhile; it is zero while the thread waits.
        track.decodingSec = 0;
        auto entry = track.packets.pop(stop);
        if (!entry)
            return;
        track.decodingSec = entry->durationSec;
        took();
        // Both this serial and the player's start at 0, so the first packets cause no restart. The
        // flush also readies a decoder that was drained to its end for packets again.
        if (entry->serial != serial) {
            decoder.flush();
            serial = entry->serial;
            restart(serial);
        }
        if (serial != currentSerial)
            continue;
        // A null packet marks the end of the stream: it makes the decoder give up the frames it
        // still holds, so its result is not counted as a skipped packet.
        if (decoder.send(entry->packet.get()) < 0 && entry->packet) {
            ++skipped;
            continue;
        }
        for (;;) {
            // One packet may yield no frame, one or several. AVERROR(EAGAIN) only means that the
            // decoder wants another packet, so it ends the loop without being counted.
            const int received = decoder.receive(frame);
            if (received == AVERROR_EOF) {
                track.finishedSerial = serial;
                break;
            }
            if (received < 0 && received != AVERROR(EAGAIN))
                ++skipped;
            if (received < 0 || stop.stop_requested())
                break;
            const bool goOn = handle(frame);
            av_frame_unref(frame);
            if (!goOn)
                return;
        }
    }
}

} // namespace

void Player::Impl::runVideoDecoder(std::stop_token stop)
{
    FramePtr frame(av_frame_alloc());
    if (!frame) {
        fail(Failure::AllocateFrame);
        return;
    }
    const AVRational timeBase = videoTrack_.decoder.timeBase();
    Deinterlacer deinterlacer(timeBase);
    int serial = 0;
    // The time predicted for a frame without a timestamp; NAN while nothing has been decoded since
    // the start or a seek. After a frame at 10.00 s lasting 0.04 s, it is 10.04.
    double nextPtsSec = NAN;
    const auto queue = [&](AVFrame* decoded) {
        double ptsSec = secondsOf(decoded->pts, timeBase);
        const double durationSec
            = decoded->pkt_duration > 0 ? secondsOf(decoded->pkt_duration, timeBase) : videoFrameDurationSec_;
        if (std::isnan(ptsSec))
            ptsSec = std::isnan(nextPtsSec) ? 0 : nextPtsSec;
        nextPtsSec = ptsSec + durationSec;
        {
            std::lock_guard lock(mutex_);
            // Frames before the seek target have to be decoded, as later ones may be built on
            // them, but are not queued. With a target of 12.0 and frames of 0.04 s, one at 11.90
            // is dropped and one at 11.98, which ends at 12.02, is kept. The prediction above has
            // already moved on, so it counts dropped frames too.
            if (ptsSec + durationSec < seekTargetSec_)
                return;
        }
        VideoFrame queued;
        queued.payload.reset(av_frame_alloc());
        if (!queued.payload) {
            fail(Failure::AllocateFrame);
            return;
        }
        // Moves the picture's buffer references without copying pixels and leaves `decoded` blank,
        // so the unref in decodeStream is harmless afterwards.
        av_frame_move_ref(queued.payload.get(), decoded);
        const AVFrame* picture = queued.payload.get();
        queued.ptsSec = ptsSec;
        queued.durationSec = durationSec;
        // FFmpeg answers a negative error code for a format or size it can't measure; clamping it
        // to 0 keeps the cast from turning it into a huge byte count.
        queued.bytes = static_cast<std::size_t>(std::max(0,
            av_image_get_buffer_size(static_cast<AVPixelFormat>(picture->format), picture->width, picture->height, 1)));
        queued.serial = serial;
        if (videoFrames_.push(std::move(queued), stop))
            wakePresenter();
    };
    const auto restart = [&](int newSerial) {
        // The deinterlacer may hold pictures from before the seek, which must not be combined with
        // those after it.
        deinterlacer.reset();
        serial = newSerial;
        nextPtsSec = NAN;
    };
    decodeStream(
        videoTrack_, serial_, decodeErrorsSkipped_, frame.get(), stop, [this] { wakeReader(); }, restart,
        [&](AVFrame* decoded) {
            // `queue` and the deinterlacer read pts, so the decoder's best estimate has to be
            // stored there before either gets the frame.
            decoded->pts = decoded->best_effort_timestamp;
            if (deinterlacingDisabled_)
                queue(decoded);
            else
                deinterlacer.filter(decoded, queue);
            deinterlacedFrames_ = deinterlacer.deinterlacedFrameCount();
            return true;
        });
}

void Player::Impl::runAudioDecoder(std::stop_token stop)
{
    FramePtr frame(av_frame_alloc());
    if (!frame) {
        fail(Failure::AllocateFrame);
        return;
    }
    const AVRational timeBase = audioTrack_.decoder.timeBase();
    Resampler resampler;
    int serial = 0;
    double nextPtsSec = NAN;
    const auto restart = [&](int newSerial) {
        serial = newSerial;
        nextPtsSec = NAN;
    };
    decodeStream(
        audioTrack_, serial_, decodeErrorsSkipped_, frame.get(), stop, [this] { wakeReader(); }, restart,
        [&](AVFrame* decoded) {
            AudioChunk chunk;
            // Without a working resampler no later frame could be played either, so false ends
            // this thread, unlike a frame that the decoder refuses.
            if (!resampler.convert(decoded, chunk.payload)) {
                fail(Failure::SetupResampler);
                return false;
            }
            double ptsSec = secondsOf(decoded->best_effort_timestamp, timeBase);
            if (std::isnan(ptsSec))
                ptsSec = std::isnan(nextPtsSec) ? 0 : nextPtsSec;
            chunk.ptsSec = ptsSec;
            // Whole sample frames in the converted bytes, divided by the output rate: the length
            // of what will be played, not what the packet claimed.
            chunk.durationSec = static_cast<double>(chunk.payload.size() / kOutputBytesPerFrame) / kOutputSampleRateHz;
            chunk.bytes = chunk.payload.size();
            chunk.serial = serial;
            nextPtsSec = ptsSec + chunk.durationSec;
            {
                std::lock_guard lock(mutex_);
                // nextPtsSec is already the end of this chunk, so a chunk that reaches across the
                // seek target is kept whole. The resampler may also give no sound for a frame.
                if (nextPtsSec < seekTargetSec_ || chunk.payload.empty())
                    return true;
            }
            if (audioFrames_.push(std::move(chunk), stop))
                wakePresenter();
            return true;
        });
}

void Player::Impl::runAudioOutput(std::stop_token stop)
{
    // A write blocked in the sink doesn't watch the stop token, so the callback, run on the thread
    // that requests the stop, has to break it off.
    const std::stop_callback interruptSink(stop, [this] {
        if (sink_)
            sink_->interrupt();
    });
    int sinkSerial = serial_;
    // The sink was opened at the volume in force then; later changes follow, also while paused,
    // so that the desktop's mixer shows them at once.
    std::optional<double> volumeOnServer;
    const auto followVolume = [&] {
        // An empty optional differs from every number, so the first call sends the volume in any
        // case.
        if (const double volume = volume_; volume != volumeOnServer) {
            sink_->setVolume(volume);
            volumeOnServer = volume;
        }
    };
    while (!stop.stop_requested()) {
        {
            std::unique_lock lock(mutex_);
            if (state_ != PlayerState::Playing) {
                // The sink is called without mutex_, so a slow sound server can't hold up the
                // other threads. The wait below tests the state before sleeping, so a change made
                // meanwhile isn't missed.
                lock.unlock();
                if (sink_) {
                    sink_->cork(true);
                    followVolume();
                }
                lock.lock();
                wake_.wait_for(lock, stop, kOutputBackstopMs, [this] { return state_ == PlayerState::Playing; });
                continue;
            }
        }
        auto chunk = audioFrames_.pop(stop, kOutputBackstopMs);
        if (!chunk) {
            // Audio that ended before the video no longer holds the clock back.
            if (audioTrack_.finishedSerial == serial_)
                clock_.liftLimit();
            continue;
        }
        wakeReader();
        if (chunk->serial != serial_)
            continue;
        if (!sink_) {
            // No sound server: the chunk is "heard" when the monotonic clock passes it.
            const double aheadSec = chunk->ptsSec + chunk->durationSec - clock_.seconds();
            if (aheadSec > 0) {
                std::unique_lock lock(mutex_);
                // The predicate is never true, so wake-ups meant for others don't cut the wait
                // short; only the time or a stop ends it. A chunk ending at 5.10 s with the clock
                // at 5.02 waits 0.08 s.
                wake_.wait_for(lock, stop, std::chrono::duration<double>(aheadSec), [] { return false; });
            }
            continue;
        }
        if (chunk->serial != sinkSerial) {
            // What the sink holds is from before a seek.
            sink_->flush();
            sinkSerial = chunk->serial;
        }
        followVolume();
        {
            // The limit is raised before the write, which may block while the clock runs on. The
            // serial is compared again because a seek may have come since the chunk was taken.
            std::lock_guard lock(mutex_);
            if (chunk->serial == serial_)
                clock_.setLimit(chunk->ptsSec + chunk->durationSec);
        }
        sink_->cork(false);
        if (!sink_->write(chunk->payload))
            continue;
        // What was just written is heard only after the sink's latency: a chunk ending at 5.10 s
        // with 0.20 s still to play puts the clock at 4.90.
        const double heardSec = chunk->ptsSec + chunk->durationSec - sink_->latencySec();
        std::lock_guard lock(mutex_);
        if (chunk->serial == serial_ && state_ == PlayerState::Playing)
            clock_.set(heardSec);
    }
}

void Player::Impl::runSubtitleDecoder(std::stop_token stop)
{
    AVCodecContext* codec = subtitleTrack_.decoder.context();
    const AVRational timeBase = subtitleTrack_.decoder.timeBase();
    int serial = 0;
    while (auto entry = subtitleTrack_.packets.pop(stop)) {
        if (entry->serial != serial) {
            subtitleTrack_.decoder.flush();
            serial = entry->serial;
        }
        // Each subtitle packet is decoded by one call, so there is nothing to drain at the end of
        // the stream and the null packet is passed over.
        if (!entry->packet || serial != serial_)
            continue;
        AVSubtitle decoded{};
        int gotSubtitle = 0;
        if (avcodec_decode_subtitle2(codec, &decoded, &gotSubtitle, entry->packet.get()) < 0) {
            ++decodeErrorsSkipped_;
            continue;
        }
        if (!gotSubtitle)
            continue;
        const double baseSec = decoded.pts != AV_NOPTS_VALUE ? secondsOf(decoded.pts, AV_TIME_BASE_Q)
                                                             : secondsOf(entry->packet->pts, timeBase);
        Subtitle subtitle{textOf(decoded), 0, 0};
        // Display times are milliseconds counted from the base time: base 20 s, start 500 and end
        // 2500 give 20.5 to 22.5. Without a later end, the packet's duration is used, so 3 s gives
        // 20.5 to 23.5.
        subtitle.showSec = baseSec + decoded.start_display_time / 1000.0;
        subtitle.hideSec = decoded.end_display_time > decoded.start_display_time
            ? baseSec + decoded.end_display_time / 1000.0
            : subtitle.showSec + std::max(0.0, secondsOf(entry->packet->duration, timeBase));
        // Freed only now, as the text and both display times are read from it above.
        avsubtitle_free(&decoded);
        if (subtitle.text.empty() || std::isnan(subtitle.showSec))
            continue;
        std::unique_lock lock(mutex_);
        // The presenter makes room by erasing subtitles that are over or stale. The wait answers
        // false only when a stop comes while the queue is still full.
        if (!wake_.wait(lock, stop, [this] { return subtitles_.size() < kSubtitleQueueCount; }))
            return;
        // Tested again after the wait, during which a seek or the user may have made this subtitle
        // unwanted.
        if (subtitlesEnabled_ && serial == serial_)
            subtitles_.push_back({std::move(subtitle), serial});
    }
}

} // namespace player
