#include <ui/Screen.h>

#include <QGuiApplication>
#include <QScreen>

namespace ui {

Screen& Screen::mainScreen()
{
    static Screen screen;
    return screen;
}

QRect Screen::bounds() const
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->availableGeometry() : QRect();
}

} // namespace ui
