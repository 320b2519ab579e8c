// The audio output: a PulseAudio playback stream in the output format, with a short buffer so
// that seeking is heard at once. Corking pauses it where it is. Writes wait for room in the
// server's buffer but never past interrupt(), so a stalled server cannot hold a close.
// Used by one thread, except interrupt(), which any thread may call.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stop_token>
#include <string>

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

namespace player {

class AudioSink {
public:
    // None when there is no sound server to play into, or when stopped while connecting. The
    // names are the caller's: its application (empty: the program's own) and the stream's;
    // the stream starts at the given volume (as setVolume takes it).
    static std::unique_ptr<AudioSink> open(
        std::stop_token stop, const std::string& applicationName, const std::string& streamName, double volume);
    ~AudioSink();
    AudioSink(const AudioSink&) = delete;
    AudioSink& operator=(const AudioSink&) = delete;

    // Waits for room and queues the samples; false when interrupted or the server failed.
    bool write(std::span<const std::uint8_t> samples);
    // Seconds queued but not heard yet.
    double latencySec();
    // Drops what is queued and not heard yet.
    void flush();
    // Stops (true) or restarts (false) playing, keeping what is queued.
    void cork(bool corked);
    // Sets this stream's own volume on the sound server, where the desktop's mixer shows it:
    // 0 silent, 1 the server's normal volume, on the mixer's own scale.
    void setVolume(double volume);
    // Makes the waiting and every later write return false.
    void interrupt();

private:
    AudioSink();
    bool connect(
        std::stop_token stop, const std::string& applicationName, const std::string& streamName, double volume);
    static void signal(void* self);

    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    bool interrupted_ = false; // guarded by the loop's lock
    bool corked_ = false;
};

} // namespace player
