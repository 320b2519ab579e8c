/*
 * Plays samples through PulseAudio's threaded main loop. The library's callbacks run on the loop's
 * thread and do no more than signal; the calling thread waits under the loop's lock and checks the
 * state again after each wake. connect() makes the loop, the context and the stream in that order,
 * and the destructor releases whichever of them exist. interrupt() sets a flag under the same lock
 * and signals, which ends the waits.
 */
#include <player/engine/AudioSink.h>

#include <player/engine/AudioFormat.h>

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <cmath>

namespace player {
namespace {

// How much the server buffers ahead of what is heard.
constexpr double kSinkBufferSec = 0.1;

// Holds the loop's lock for a scope. pa_threaded_mainloop_wait() gives the lock up while it sleeps
// and has it again on return, so callbacks can run in between.
class LoopLock {
public:
    explicit LoopLock(pa_threaded_mainloop* loop)
        : loop_(loop)
    {
        pa_threaded_mainloop_lock(loop_);
    }
    ~LoopLock() { pa_threaded_mainloop_unlock(loop_); }
    LoopLock(const LoopLock&) = delete;
    LoopLock& operator=(const LoopLock&) = delete;

private:
    pa_threaded_mainloop* loop_;
};

// Runs an operation to its end or to an interruption; the loop's lock must be held.
void await(pa_threaded_mainloop* loop, pa_operation* operation, const bool& interrupted)
{
    // PulseAudio gives no operation when the request itself failed, so there is nothing to wait
    // for.
    if (!operation)
        return;
    // One signal serves state changes, room to write and finished operations alike, so a wake
    // alone proves nothing.
    while (pa_operation_get_state(operation) == PA_OPERATION_RUNNING && !interrupted)
        pa_threaded_mainloop_wait(loop);
    pa_operation_unref(operation);
}

// A volume of 0..1 on the mixer's own scale, where 1 is the server's normal volume.
pa_cvolume mixerVolume(double volume)
{
    pa_cvolume channels;
    // 0.5 gives half of PA_VOLUME_NORM; 1.5 is clamped to 1, so the stream is never amplified.
    pa_cvolume_set(&channels, kOutputChannelCount,
        static_cast<pa_volume_t>(std::lround(std::clamp(volume, 0.0, 1.0) * PA_VOLUME_NORM)));
    return channels;
}

void signalLoop(pa_threaded_mainloop* loop)
{
    pa_threaded_mainloop_signal(loop, 0);
}

} // namespace

AudioSink::AudioSink() = default;

void AudioSink::signal(void* self)
{
    signalLoop(static_cast<AudioSink*>(self)->loop_);
}

std::unique_ptr<AudioSink> AudioSink::open(
    std::stop_token stop, const std::string& applicationName, const std::string& streamName, double volume)
{
    std::unique_ptr<AudioSink> sink(new AudioSink);
    // A failed connect() may leave a half-built sink; destroying it here releases the parts that
    // were made.
    if (!sink->connect(stop, applicationName, streamName, volume))
        return nullptr;
    return sink;
}

bool AudioSink::connect(
    std::stop_token stop, const std::string& applicationName, const std::string& streamName, double volume)
{
    loop_ = pa_threaded_mainloop_new();
    if (!loop_)
        return false;
    context_ = pa_context_new(
        pa_threaded_mainloop_get_api(loop_), applicationName.empty() ? nullptr : applicationName.c_str());
    if (!context_)
        return false;
    pa_context_set_state_callback(
        context_, [](pa_context*, void* self) { AudioSink::signal(self); }, this);
    // The callback is set and the connection begun before the loop's thread starts, so no lock is
    // needed up to here. Without autospawn a missing server is a failure and is not started.
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0
        || pa_threaded_mainloop_start(loop_) < 0)
        return false;

    // Declared before the lock so that it is destroyed after the unlock: its destructor waits for
    // a callback running on another thread, and that callback needs the lock. If stop was already
    // requested, interrupt() runs right here and the loop below gives up at its first check.
    const std::stop_callback onStop(stop, [this] { interrupt(); });
    LoopLock lock(loop_);
    for (;;) {
        const pa_context_state_t state = pa_context_get_state(context_);
        if (state == PA_CONTEXT_READY)
            break;
        if (!PA_CONTEXT_IS_GOOD(state) || interrupted_)
            return false;
        pa_threaded_mainloop_wait(loop_);
    }
    const pa_sample_spec spec{PA_SAMPLE_S16LE, kOutputSampleRateHz, kOutputChannelCount};
    stream_ = pa_stream_new(context_, streamName.empty() ? "Playback" : streamName.c_str(), &spec, nullptr);
    if (!stream_)
        return false;
    pa_stream_set_state_callback(
        stream_, [](pa_stream*, void* self) { AudioSink::signal(self); }, this);
    // Wakes write() when the server has room again.
    pa_stream_set_write_callback(
        stream_, [](pa_stream*, size_t, void* self) { AudioSink::signal(self); }, this);
    // 0.1 s at 48000 Hz is 4800 frames, at 4 bytes each 19200 bytes.
    const auto target = static_cast<std::uint32_t>(kSinkBufferSec * kOutputSampleRateHz) * kOutputBytesPerFrame;
    const auto automatic = static_cast<std::uint32_t>(-1);
    // The second field is the target length; the others are left to the server.
    const pa_buffer_attr attributes{automatic, target, automatic, automatic, automatic};
    // Interpolated timing lets latencySec() answer between the server's updates; adjusted latency
    // makes the target cover the device's buffer too.
    const auto flags = static_cast<pa_stream_flags_t>(
        PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE | PA_STREAM_ADJUST_LATENCY);
    // Connected at the player's volume, so that a stream made anew is never heard louder first.
    const pa_cvolume channels = mixerVolume(volume);
    if (pa_stream_connect_playback(stream_, nullptr, &attributes, flags, &channels, nullptr) < 0)
        return false;
    for (;;) {
        const pa_stream_state_t state = pa_stream_get_state(stream_);
        if (state == PA_STREAM_READY)
            return true;
        if (!PA_STREAM_IS_GOOD(state) || interrupted_)
            return false;
        pa_threaded_mainloop_wait(loop_);
    }
}

AudioSink::~AudioSink()
{
    // The loop's thread is stopped first, without the lock held, so that no callback runs while
    // the stream and context go. The loop is freed last, as both were made on it.
    if (loop_)
        pa_threaded_mainloop_stop(loop_);
    if (stream_) {
        pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
    }
    if (context_) {
        pa_context_disconnect(context_);
        pa_context_unref(context_);
    }
    if (loop_)
        pa_threaded_mainloop_free(loop_);
}

bool AudioSink::write(std::span<const std::uint8_t> samples)
{
    LoopLock lock(loop_);
    while (!samples.empty()) {
        if (interrupted_ || pa_stream_get_state(stream_) != PA_STREAM_READY)
            return false;
        const std::size_t room = pa_stream_writable_size(stream_);
        if (room == static_cast<std::size_t>(-1))
            return false;
        if (room == 0) {
            pa_threaded_mainloop_wait(loop_);
            continue;
        }
        // Cut to whole frames so that the channels stay in step: room for 1003 bytes takes 1000,
        // and room for 3 takes none and waits.
        const std::size_t part = std::min(room, samples.size()) / kOutputBytesPerFrame * kOutputBytesPerFrame;
        if (part == 0) {
            pa_threaded_mainloop_wait(loop_);
            continue;
        }
        // With no free callback PulseAudio copies the data, so the caller may reuse its buffer
        // after the return.
        if (pa_stream_write(stream_, samples.data(), part, nullptr, 0, PA_SEEK_RELATIVE) < 0)
            return false;
        samples = samples.subspan(part);
    }
    return true;
}

double AudioSink::latencySec()
{
    LoopLock lock(loop_);
    pa_usec_t latency = 0;
    int negative = 0;
    // Before the first timing update there is no latency to give, and a negative one has no
    // meaning here; both read as 0.
    if (pa_stream_get_latency(stream_, &latency, &negative) < 0 || negative)
        return 0;
    return static_cast<double>(latency) / 1e6;
}

void AudioSink::flush()
{
    LoopLock lock(loop_);
    await(loop_,
        pa_stream_flush(
            stream_, [](pa_stream*, int, void* self) { AudioSink::signal(self); }, this),
        interrupted_);
}

void AudioSink::cork(bool corked)
{
    if (corked == corked_)
        return;
    corked_ = corked;
    LoopLock lock(loop_);
    await(loop_,
        pa_stream_cork(
            stream_, corked ? 1 : 0, [](pa_stream*, int, void* self) { AudioSink::signal(self); }, this),
        interrupted_);
}

void AudioSink::setVolume(double volume)
{
    const pa_cvolume channels = mixerVolume(volume);
    LoopLock lock(loop_);
    // Not waited for: the server applies it in its own time, and the next change replaces it.
    if (pa_operation* operation
        = pa_context_set_sink_input_volume(context_, pa_stream_get_index(stream_), &channels, nullptr, nullptr))
        pa_operation_unref(operation);
}

void AudioSink::interrupt()
{
    // Under the lock, a waiter either sees the flag before it sleeps or is woken by the signal.
    // The flag is never cleared, so an interrupted sink stays unusable.
    LoopLock lock(loop_);
    interrupted_ = true;
    signalLoop(loop_);
}

} // namespace player
