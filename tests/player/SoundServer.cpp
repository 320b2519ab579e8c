#include <player/SoundServer.h>

#include <cstdlib>

namespace playertest {

bool soundServerRunning()
{
    static const bool running = std::system("pactl info >/dev/null 2>&1") == 0;
    return running;
}

} // namespace playertest
