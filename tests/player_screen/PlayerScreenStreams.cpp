/*
 * Makes the media in a temporary directory with two ffmpeg runs and serves it over HTTP on the
 * loopback. The second run, the change to the playlist and the mount each happen only if the runs
 * before them succeeded, and ready_ stays true only if the mount succeeds too.
 */
#include <player_screen/PlayerScreenStreams.h>

#include <player/TestStreams.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace playerscreentest {

namespace {

void dropEndOfList(const std::filesystem::path& playlist)
{
    // A playlist with this tag is complete; without it a player must expect more segments, so the
    // stream has no known length.
    std::ifstream in(playlist);
    std::stringstream kept;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("#EXT-X-ENDLIST", 0) != 0)
            kept << line << '\n';
    // Closed before the same path is opened for writing, which empties the file.
    in.close();
    std::ofstream(playlist) << kept.str();
}

} // namespace

Streams& Streams::shared()
{
    // Built once, on the first call; a failed build is kept and not tried again.
    static Streams streams;
    return streams;
}

Streams::Streams()
{
    using playertest::runFfmpeg;
    directory_.write("subtitles.srt",
        "1\n00:00:00,200 --> 00:00:03,000\n" + kFirstSubtitle + "\n\n2\n00:00:03,500 --> 00:00:07,500\n"
            + kSecondSubtitle + "\n\n");
    const std::string sources = playertest::videoInput(kFileSec, "320x240") + " " + playertest::audioInput(kFileSec);
    ready_ = runFfmpeg(directory_.path(),
                 sources + " -i subtitles.srt -map 0:v -map 1:a -map 2:s " + playertest::kVideoCodec + " "
                     + playertest::kAudioCodec + " -c:s srt -metadata title=Pattern file.mkv")
        && runFfmpeg(directory_.path(),
            sources + " " + playertest::kVideoCodec + " " + playertest::kAudioCodec
                + " -f hls -hls_time 1 -hls_list_size 0 live.m3u8");
    if (ready_)
        dropEndOfList(directory_.path() / "live.m3u8");
    ready_ = ready_ && server_.mount(directory_.path().string());
}

std::string Streams::fileUrl() const
{
    return "http://127.0.0.1:" + std::to_string(server_.port()) + "/file.mkv";
}

std::string Streams::liveUrl() const
{
    return "http://127.0.0.1:" + std::to_string(server_.port()) + "/live.m3u8";
}

std::string Streams::missingUrl() const
{
    return "http://127.0.0.1:" + std::to_string(server_.port()) + "/missing.ts";
}

} // namespace playerscreentest
