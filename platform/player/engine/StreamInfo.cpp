/*
 * Builds a plain snapshot of an open container for display: format name, bit rate, metadata and
 * one description per video, audio or subtitle stream. It copies FFmpeg's strings into its own, so
 * the result does not depend on the context staying open.
 */
#include <player/engine/StreamInfo.h>

#include <player/engine/FFmpeg.h>

namespace player {
namespace {

std::string describe(const AVStream* stream)
{
    // A temporary context, filled from the stream's parameters, because avcodec_string reads a
    // codec context. If that fails, the bare codec name serves instead.
    CodecContextPtr codec(avcodec_alloc_context3(nullptr));
    if (!codec || avcodec_parameters_to_context(codec.get(), stream->codecpar) < 0)
        return avcodec_get_name(stream->codecpar->codec_id);
    char text[256];
    avcodec_string(text, sizeof text, codec.get(), 0);
    std::string description = text;
    // avcodec_string starts with the media kind ("Video: "), which the panel's sections say.
    if (const auto colon = description.find(": "); colon != std::string::npos)
        description.erase(0, colon + 2);
    return description;
}

void describePictures(const AVFormatContext* context, const AVStream* stream, StreamDescription& description)
{
    description.width = stream->codecpar->width;
    description.height = stream->codecpar->height;
    // Without a size the ratio stays 0, which also avoids dividing by a zero height.
    if (description.width <= 0 || description.height <= 0)
        return;
    AVRational pixelAspect
        = av_guess_sample_aspect_ratio(const_cast<AVFormatContext*>(context), const_cast<AVStream*>(stream), nullptr);
    // FFmpeg gives 0/1 for an unknown pixel shape; square pixels are assumed then.
    if (pixelAspect.num <= 0 || pixelAspect.den <= 0)
        pixelAspect = {1, 1};
    // For 720x576 with 16:15 pixels this gives 16/15 * 720 / 576 = 1.333. The double comes first,
    // so no integer division takes place.
    description.displayAspectRatio = av_q2d(pixelAspect) * description.width / description.height;
}

} // namespace

StreamInfo describeStreams(const AVFormatContext* context)
{
    StreamInfo info;
    if (context->iformat)
        info.format = context->iformat->long_name ? context->iformat->long_name : context->iformat->name;
    info.bitRateBitsPerSec = context->bit_rate > 0 ? context->bit_rate : 0;
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        const AVStream* stream = context->streams[i];
        const AVDictionaryEntry* language = av_dict_get(stream->metadata, "language", nullptr, 0);
        // The index is the container's, not the place in the list: data streams and other kinds
        // are skipped below but still counted.
        StreamDescription description{static_cast<int>(i), describe(stream), language ? language->value : ""};
        switch (stream->codecpar->codec_type) {
        case AVMEDIA_TYPE_VIDEO:
            describePictures(context, stream, description);
            info.video.push_back(std::move(description));
            break;
        case AVMEDIA_TYPE_AUDIO: info.audio.push_back(std::move(description)); break;
        case AVMEDIA_TYPE_SUBTITLE: info.subtitles.push_back(std::move(description)); break;
        default: break;
        }
    }
    const AVDictionaryEntry* entry = nullptr;
    // Passing the previous entry back continues the walk after it; null ends it.
    while ((entry = av_dict_get(context->metadata, "", entry, AV_DICT_IGNORE_SUFFIX)))
        info.metadata.emplace_back(entry->key, entry->value);
    return info;
}

} // namespace player
