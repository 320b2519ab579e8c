// A font made larger or smaller by a factor, whether it was given in points or in pixels.
#pragma once

#include <QFont>

#include <algorithm>

namespace player {

inline QFont scaledFont(QFont font, double factor)
{
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    else if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * factor + 0.5)));
    return font;
}

} // namespace player
