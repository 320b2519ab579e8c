// A picture from the app bundle: an SVG drawn at any size, or a PNG.
#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

class QSvgRenderer;

namespace foundation {
class Bundle;
}

namespace ui {

class Image {
public:
    // The bundle's image of that name ("tower" finds tower.svg, then tower.png; a name may
    // also carry its extension), or none when the bundle has no such readable image.
    static std::shared_ptr<Image> imageNamed(const QString& name);
    static std::shared_ptr<Image> imageNamed(const QString& name, const foundation::Bundle& bundle);
    static std::shared_ptr<Image> imageWithContentsOfFile(const QString& path);

    ~Image();

    // The image's own size, in points.
    QSize size() const;
    // The image drawn into the given size (kept in proportion and centred); with a tint, its
    // shapes are painted in that colour (tab images).
    QPixmap pixmap(const QSize& size, qreal devicePixelRatio = 1.0, std::optional<QColor> tint = std::nullopt) const;

private:
    Image(QImage raster, std::unique_ptr<QSvgRenderer> vector);

    QImage raster_;
    std::unique_ptr<QSvgRenderer> vector_;
};

} // namespace ui
