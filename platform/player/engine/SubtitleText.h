// The plain text of a decoded subtitle: text rectangles as they are, ASS events without their
// header fields and override tags, lines joined by newlines. Bitmap subtitles have no text.
#pragma once

#include <player/engine/FFmpeg.h>

#include <string>
#include <string_view>

namespace player {

std::string textOfAssEvent(std::string_view event);
std::string textOf(const AVSubtitle& subtitle);

} // namespace player
