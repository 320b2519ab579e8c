/*
 * Finds an image in a bundle, loads it as an SVG renderer or as a raster, and draws it into a
 * pixmap of the requested size. The lookup by name resolves a path and hands it to the file
 * loader, which returns null for content it cannot read. An image fills one of the two
 * representations, and the drawing code chooses by whether the renderer exists.
 */
#include <ui/Image.h>

#include <foundation/Bundle.h>

#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

namespace ui {

Image::Image(QImage raster, std::unique_ptr<QSvgRenderer> vector)
    : raster_(std::move(raster))
    , vector_(std::move(vector))
{ }

Image::~Image() = default;

std::shared_ptr<Image> Image::imageNamed(const QString& name)
{
    return imageNamed(name, foundation::Bundle::main());
}

std::shared_ptr<Image> Image::imageNamed(const QString& name, const foundation::Bundle& bundle)
{
    const QFileInfo file(name);
    const QString suffix = file.suffix().toLower();
    const bool hasType = suffix == QLatin1String("svg") || suffix == QLatin1String("png");
    // Only a known extension is cut off: "a.png" gives the base "a", while "a.b" stays whole and
    // is tried as svg, then png.
    const std::string base = (hasType ? file.completeBaseName() : name).toStdString();
    const std::initializer_list<std::string> types = {"svg", "png"};
    for (const std::string& type : types) {
        if (hasType && type != suffix.toStdString())
            continue;
        if (const auto path = bundle.pathForResource(base, type))
            return imageWithContentsOfFile(QString::fromStdString(path->string()));
    }
    return nullptr;
}

std::shared_ptr<Image> Image::imageWithContentsOfFile(const QString& path)
{
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        auto renderer = std::make_unique<QSvgRenderer>(path);
        if (!renderer->isValid())
            return nullptr;
        return std::shared_ptr<Image>(new Image(QImage(), std::move(renderer)));
    }
    QImage raster(path);
    if (raster.isNull())
        return nullptr;
    return std::shared_ptr<Image>(new Image(std::move(raster), nullptr));
}

QSize Image::size() const
{
    return vector_ ? vector_->defaultSize() : raster_.size();
}

QPixmap Image::pixmap(const QSize& size, qreal devicePixelRatio, std::optional<QColor> tint) const
{
    // Allocated in device pixels but painted in logical units: 20x10 at ratio 2 makes a 40x20
    // pixmap.
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A 100x50 image asked for at 40x40 is scaled to 40x20 and placed at (0, 10).
    QSizeF drawn = QSizeF(this->size()).scaled(QSizeF(size), Qt::KeepAspectRatio);
    const QRectF target(QPointF((size.width() - drawn.width()) / 2, (size.height() - drawn.height()) / 2), drawn);
    if (vector_)
        vector_->render(&painter, target);
    else
        painter.drawImage(target, raster_);
    if (tint) {
        // SourceIn keeps the alpha already drawn and replaces the colour, so transparent parts
        // stay transparent.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), *tint);
    }
    painter.end();
    return pixmap;
}

} // namespace ui
