// How the player writes a time: a sign, the hours, then minutes and seconds of two digits.
#pragma once

#include <QString>

namespace player {

// The texts the bars show before the stream's times are known, and for a live stream.
inline const QString kInitialElapsedText = QStringLiteral("00:00:00");
inline const QString kInitialRemainingText = QStringLiteral("-99:59:59");
inline const QString kLiveRemainingText = QStringLiteral("∞");

// "%@%d:%0.2d:%0.2d" with the sign and the whole seconds (fractions dropped, negative
// times counted as 0).
QString formatTime(const QString& sign, double seconds);

} // namespace player
