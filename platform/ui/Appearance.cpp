/*
 * Makes the fonts the views draw with and gives the whole application its style, palette and
 * default font. Each font function returns a new QFont, so a caller can alter its own without
 * touching the others.
 */
#include <ui/Appearance.h>

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace ui::appearance {

QFont rowFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // A pixel size, unlike a point size, does not change with the screen's font resolution.
    font.setPixelSize(16);
    return font;
}

QFont titleFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(17);
    font.setWeight(QFont::DemiBold);
    return font;
}

QFont tabFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    return font;
}

void install(QApplication& application)
{
    // The application takes ownership of the style.
    application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette palette;
    palette.setColor(QPalette::Window, kBackground);
    palette.setColor(QPalette::WindowText, kText);
    palette.setColor(QPalette::Base, kRowBackground);
    palette.setColor(QPalette::AlternateBase, kBackground);
    palette.setColor(QPalette::Text, kText);
    palette.setColor(QPalette::PlaceholderText, kSecondaryText);
    palette.setColor(QPalette::Button, kRowBackground);
    palette.setColor(QPalette::ButtonText, kAccent);
    palette.setColor(QPalette::Highlight, kAccent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, kAccent);
    palette.setColor(QPalette::ToolTipBase, kText);
    palette.setColor(QPalette::ToolTipText, Qt::white);
    // setColor without a group sets the active, inactive and disabled groups alike, so these two
    // must come after the general ButtonText and Text or they would be overwritten.
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, kSecondaryText);
    palette.setColor(QPalette::Disabled, QPalette::Text, kSecondaryText);
    application.setPalette(palette);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    application.setFont(font);
}

} // namespace ui::appearance
