#include <player/screen/TimeText.h>

#include <cmath>

namespace player {

QString formatTime(const QString& sign, double seconds)
{
    const long long whole = std::isfinite(seconds) && seconds > 0 ? static_cast<long long>(seconds) : 0;
    const int hours = static_cast<int>(whole / 3600);
    const int minutes = static_cast<int>(whole / 60 % 60);
    const int secs = static_cast<int>(whole % 60);
    // "%.2d" is "%0.2d" without the zero flag, which a precision makes redundant.
    return sign + QString::asprintf("%d:%.2d:%.2d", hours, minutes, secs);
}

} // namespace player
