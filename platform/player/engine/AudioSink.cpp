#include "player/engine/AudioSink.h"

#include "player/engine/AudioFormat.h"

#include <pulse/simple.h>

namespace player {
namespace {

// How much the server buffers ahead of what is heard.
constexpr double kSinkBufferSec = 0.1;

} // namespace

std::unique_ptr<AudioSink> AudioSink::open()
{
    const pa_sample_spec spec{PA_SAMPLE_S16LE, kOutputSampleRateHz, kOutputChannelCount};
    const auto target = static_cast<std::uint32_t>(kSinkBufferSec * kOutputSampleRateHz) * kOutputBytesPerFrame;
    const pa_buffer_attr attributes{static_cast<std::uint32_t>(-1), target, static_cast<std::uint32_t>(-1),
        static_cast<std::uint32_t>(-1), static_cast<std::uint32_t>(-1)};
    int error = 0;
    pa_simple* stream = pa_simple_new(
        nullptr, "Movara TV", PA_STREAM_PLAYBACK, nullptr, "Live TV", &spec, nullptr, &attributes, &error);
    if (!stream)
        return nullptr;
    return std::unique_ptr<AudioSink>(new AudioSink(stream));
}

AudioSink::~AudioSink()
{
    pa_simple_free(stream_);
}

bool AudioSink::write(std::span<const std::uint8_t> samples)
{
    int error = 0;
    return pa_simple_write(stream_, samples.data(), samples.size(), &error) >= 0;
}

double AudioSink::latencySec()
{
    int error = 0;
    const pa_usec_t latency = pa_simple_get_latency(stream_, &error);
    return latency == static_cast<pa_usec_t>(-1) ? 0 : static_cast<double>(latency) / 1e6;
}

void AudioSink::flush()
{
    int error = 0;
    pa_simple_flush(stream_, &error);
}

} // namespace player
