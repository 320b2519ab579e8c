// The streams the player screen tests play, made once per run with the ffmpeg command line
// and served on 127.0.0.1: a short 4:3 file with sound and two subtitles, the same as a live
// HLS stream (a playlist without an end), and a path the server does not have.
#pragma once

#include <support/LoopbackServer.h>
#include <support/TemporaryDirectory.h>

#include <string>

namespace playerscreentest {

inline const std::string kFirstSubtitle = "Hello subtitles";
inline const std::string kSecondSubtitle = "Second line";
inline constexpr double kFileSec = 8.0;

class Streams {
public:
    // Made on first use; fails the calling test when ffmpeg cannot make them.
    static Streams& shared();

    std::string fileUrl() const;
    std::string liveUrl() const;
    std::string missingUrl() const;
    bool ready() const { return ready_; }

private:
    Streams();

    testsupport::TemporaryDirectory directory_;
    testsupport::LoopbackServer server_;
    bool ready_ = false;
};

} // namespace playerscreentest
