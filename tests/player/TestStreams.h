// Short streams made by the ffmpeg command line for the player tests: a few seconds of test
// pattern and tone at a small size, written into the test's own directory.
#pragma once

#include <filesystem>
#include <string>

namespace playertest {

// Runs ffmpeg with the arguments (input and output options) in the directory; false when
// it fails.
bool runFfmpeg(const std::filesystem::path& directory, const std::string& arguments);

// The ffmpeg inputs of a test pattern and of a tone, both lasting the given seconds.
std::string videoInput(double seconds, const std::string& size = "160x120", int rate = 25);
std::string audioInput(double seconds);

// Video and audio encodings small and quick to make.
inline const std::string kVideoCodec = "-c:v libx264 -preset ultrafast -g 25 -pix_fmt yuv420p";
inline const std::string kAudioCodec = "-c:a aac -b:a 64k";

} // namespace playertest
