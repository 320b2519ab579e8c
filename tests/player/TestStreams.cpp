/*
 * Puts together ffmpeg command lines and runs them through the shell.
 */
#include <player/TestStreams.h>

#include <cstdlib>

namespace playertest {

bool runFfmpeg(const std::filesystem::path& directory, const std::string& arguments)
{
    // ffmpeg runs only if the directory can be entered, so relative output names land there. The
    // arguments stay unquoted for the shell to split.
    const std::string command
        = "cd '" + directory.string() + "' && ffmpeg -nostdin -hide_banner -loglevel error -y " + arguments;
    return std::system(command.c_str()) == 0;
}

std::string videoInput(double seconds, const std::string& size, int rate)
{
    return "-f lavfi -i testsrc2=size=" + size + ":rate=" + std::to_string(rate)
        + ":duration=" + std::to_string(seconds);
}

std::string audioInput(double seconds)
{
    return "-f lavfi -i sine=frequency=440:sample_rate=48000:duration=" + std::to_string(seconds);
}

} // namespace playertest
