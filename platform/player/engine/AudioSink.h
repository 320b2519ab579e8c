// The audio output: a PulseAudio playback stream in the output format, with a short buffer so
// that pausing and seeking are heard at once. Used by one thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

struct pa_simple;

namespace player {

class AudioSink {
public:
    // None when there is no sound server to play into.
    static std::unique_ptr<AudioSink> open();
    ~AudioSink();
    AudioSink(const AudioSink&) = delete;
    AudioSink& operator=(const AudioSink&) = delete;

    // Blocks until the samples are queued for playing; false when the server failed.
    bool write(std::span<const std::uint8_t> samples);
    // Seconds queued but not heard yet.
    double latencySec();
    // Drops what is queued and not heard yet.
    void flush();

private:
    explicit AudioSink(pa_simple* stream)
        : stream_(stream)
    { }
    pa_simple* stream_;
};

} // namespace player
