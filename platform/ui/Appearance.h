// The app's look: Qt's Fusion style with our own palette, and the measures and colours the
// platform's views draw with. All sizes are in points.
#pragma once

#include <QColor>
#include <QFont>

class QApplication;

namespace ui::appearance {

inline constexpr int kRowHeight = 44;
inline constexpr int kRowInset = 16;
inline constexpr int kNavigationBarHeight = 44;
inline constexpr int kTabBarHeight = 56;
inline constexpr int kTabImageSize = 26;

inline const QColor kAccent{0xE5, 0x39, 0x35};
inline const QColor kBackground{0xF2, 0xF2, 0xF7};
inline const QColor kRowBackground{0xFF, 0xFF, 0xFF};
inline const QColor kRowSelected{0xD9, 0xD9, 0xDE};
inline const QColor kSeparator{0xC6, 0xC6, 0xC8};
inline const QColor kChevron{0xC4, 0xC4, 0xC7};
inline const QColor kText{0x1C, 0x1C, 0x1E};
inline const QColor kSecondaryText{0x8E, 0x8E, 0x93};
inline const QColor kBarDefault{0xF8, 0xF8, 0xF8};
inline const QColor kBarBlack{0x16, 0x16, 0x18};

QFont rowFont();
QFont titleFont();
QFont tabFont();

// Fusion, our palette and font, for the whole application.
void install(QApplication& application);

} // namespace ui::appearance
