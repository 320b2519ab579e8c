// The main screen: the primary display's area available to windows, in points.
#pragma once

#include <QRect>

namespace ui {

class Screen {
public:
    static Screen& mainScreen();
    // The available area of the primary display (without panels and docks).
    QRect bounds() const;
};

} // namespace ui
