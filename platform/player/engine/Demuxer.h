// The container of one stream: opening it from a URL and reading its packets, every blocking
// call bounded by an abort flag and a no-data deadline so that closing never waits for the
// network.
#pragma once

#include <player/engine/FFmpeg.h>
#include <player/engine/Failure.h>
#include <player/engine/StreamInfo.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>

namespace player {

// An open or a read that gets no data for this long fails.
inline constexpr std::chrono::seconds kNoDataTimeoutSec{15};
// Probing limits: FFmpeg's default duration (several seconds of MPEG-TS) delays the first
// frame, so probing stops after a second of media; the bytes bound stays above what a second
// of a high-rate stream takes (a 2160p one's sound can come 2 MB in), or its sound is lost.
inline constexpr int64_t kProbeSizeBytes = 8 << 20;
inline constexpr int64_t kAnalyzeDurationUsec = 1'000'000;
// Longest wait between two attempts to take up a dropped HTTP connection.
inline constexpr int kReconnectDelayMaxSec = 4;

// What a read gave.
enum class ReadResult {
    Packet, // a packet
    End, // the end of the stream
    Stopped, // aborted, or no data within the deadline (timedOut() tells)
    Failed, // the connection or the file failed
    Skipped, // a packet the container could not give; reading may go on
};

// The streams a player plays: each an index into the container, or -1.
struct BestStreams {
    int video = -1; // not an attached picture (cover art)
    int audio = -1; // the one that goes with the video
    int subtitle = -1;
};

class Demuxer {
public:
    Demuxer() = default;
    ~Demuxer();
    Demuxer(const Demuxer&) = delete;
    Demuxer& operator=(const Demuxer&) = delete;

    // Opens the container and reads its stream information.
    std::optional<Failure> open(const std::string& url);
    ReadResult read(AVPacket* packet);
    bool seek(double seconds);
    // Once open: none when the stream does not say how long it is (a live playlist or
    // stream; a file whose server gives neither its duration nor a way to find it).
    std::optional<double> durationSec() const;
    double startTimeSec() const;
    // The container's timestamps may jump (a splice, a restart, a wrap), as MPEG-TS and HLS.
    bool timestampsMayJump() const;
    // Once open.
    BestStreams bestStreams() const;
    int streamCount() const;
    const AVStream* stream(int index) const;
    // Of a video stream: the duration of one picture, as its frame rate says.
    std::optional<double> frameDurationSec(int index) const;
    StreamInfo describe() const;
    // Any thread: makes the running and every later call return at once.
    void abort() { aborted_ = true; }
    bool timedOut() const { return timedOut_; }

private:
    static int interrupted(void* self);
    void armDeadline();

    AVFormatContext* context_ = nullptr;
    bool live_ = false;
    std::atomic<bool> aborted_{false};
    std::atomic<bool> timedOut_{false};
    std::atomic<std::chrono::steady_clock::rep> deadline_{0};
};

} // namespace player
