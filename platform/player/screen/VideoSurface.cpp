/*
 * Paints the latest picture centred in the widget and turns mouse input into taps, double taps and
 * horizontal pans. The picture's rectangle follows from the aspect ratio, the scaling mode and the
 * widget's size; when its size in real pixels changes, the owner is told, so that new pictures can
 * be made to fit. A tap is reported only after the double-click time has passed, which keeps a
 * double tap from counting as a tap first.
 */
#include <player/screen/VideoSurface.h>

#include <player/engine/Player.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace player {

namespace {

constexpr double kDefaultAspectRatio = 16.0 / 9.0;

} // namespace

VideoSurface::VideoSurface(QWidget* parent)
    : QWidget(parent)
{
    // Every pixel is painted: the picture, and black around it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    tapTimer_.setSingleShot(true);
    QObject::connect(&tapTimer_, &QTimer::timeout, this, [this] {
        if (onTap)
            onTap();
    });
}

void VideoSurface::setPicture(std::shared_ptr<const VideoImage> picture)
{
    // Compares shapes by cross-multiplying, without rounding: 1920 by 1080 and 1280 by 720 both
    // give 1382400, so they count as the same shape. The shape matters only while no display ratio
    // is set.
    const bool firstOrNewShape
        = !picture_ || !picture || picture_->width * picture->height != picture->width * picture_->height;
    picture_ = std::move(picture);
    if (firstOrNewShape && displayAspectRatio_ <= 0)
        pictureSizeMayHaveChanged();
    update();
}

void VideoSurface::setDisplayAspectRatio(double ratio)
{
    // 0 stands for "not known" and makes aspectRatio() fall back to the picture's own shape.
    displayAspectRatio_ = std::isfinite(ratio) && ratio > 0 ? ratio : 0;
    pictureSizeMayHaveChanged();
    update();
}

void VideoSurface::setScaling(VideoScaling scaling)
{
    scaling_ = scaling;
    pictureSizeMayHaveChanged();
    update();
}

double VideoSurface::aspectRatio() const
{
    if (displayAspectRatio_ > 0)
        return displayAspectRatio_;
    if (picture_ && picture_->width > 0 && picture_->height > 0)
        return static_cast<double>(picture_->width) / picture_->height;
    return kDefaultAspectRatio;
}

QRect VideoSurface::pictureRect() const
{
    const double ratio = aspectRatio();
    const double w = width();
    const double h = height();
    if (w <= 0 || h <= 0)
        return {};
    // In 800 by 600 with a ratio of 16:9, Fit is bound by the width and gives 800 by 450 with
    // black above and below. Fill is bound by the height and gives 1067 by 600, starting left of
    // the widget at -133.
    const bool widthBound = (w / h < ratio) == (scaling_ == VideoScaling::Fit);
    const double pictureW = widthBound ? w : h * ratio;
    const double pictureH = widthBound ? w / ratio : h;
    const int rw = static_cast<int>(std::lround(pictureW));
    const int rh = static_cast<int>(std::lround(pictureH));
    return {(width() - rw) / 2, (height() - rh) / 2, rw, rh};
}

QSize VideoSurface::pictureSizePx() const
{
    const QRect rect = pictureRect();
    if (rect.isEmpty())
        return {};
    const double dpr = devicePixelRatioF();
    double w = rect.width() * dpr;
    double h = rect.height() * dpr;
    // A filled picture on a huge window is converted smaller and painted scaled up.
    const double over = std::max(w, h) / kMaxDisplaySidePx;
    // Both sides are divided by the same factor, which keeps the shape: a longer side of twice the
    // limit halves both.
    if (over > 1) {
        w /= over;
        h /= over;
    }
    return {std::max(1, static_cast<int>(std::lround(w))), std::max(1, static_cast<int>(std::lround(h)))};
}

// Reports a size once and then only when it differs from the last one. An empty size is neither
// reported nor remembered.
void VideoSurface::pictureSizeMayHaveChanged()
{
    const QSize size = pictureSizePx();
    if (size == lastPictureSizePx_ || size.isEmpty())
        return;
    lastPictureSizePx_ = size;
    if (onPictureSizeChanged)
        onPictureSizeChanged(size);
}

void VideoSurface::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect target = pictureRect();
    if (!picture_ || picture_->pixels.empty()) {
        painter.fillRect(event->rect(), Qt::black);
        return;
    }
    // Only the area beside the picture is blackened, so no pixel under it is painted twice.
    const QRegion around = QRegion(event->rect()).subtracted(QRegion(target));
    for (const QRect& rect : around)
        painter.fillRect(rect, Qt::black);
    // Wraps the engine's buffer; picture_ keeps it alive while painting.
    const QImage image(
        picture_->pixels.data(), picture_->width, picture_->height, picture_->stride, QImage::Format_RGB32);
    // At the size asked for, this is a plain copy; a picture still at an older size is scaled
    // until the next one comes.
    painter.drawImage(target, image);
}

void VideoSurface::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    pictureSizeMayHaveChanged();
}

void VideoSurface::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pressed_ = true;
    panning_ = false;
    pressPos_ = event->position().toPoint();
}

void VideoSurface::mouseMoveEvent(QMouseEvent* event)
{
    // Once a pan has begun, further moves are not needed: its length is measured on release.
    if (!pressed_ || panning_)
        return;
    const QPoint moved = event->position().toPoint() - pressPos_;
    // Small jitters and mostly vertical moves do not make a pan, and still end as a tap.
    if (std::abs(moved.x()) >= QApplication::startDragDistance() && std::abs(moved.x()) > std::abs(moved.y())) {
        panning_ = true;
        tapTimer_.stop();
    }
}

void VideoSurface::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressed_)
        return;
    pressed_ = false;
    if (panning_) {
        panning_ = false;
        const int dx = event->position().toPoint().x() - pressPos_.x();
        // The sign gives the direction: 200 pixels to the left in a width of 800 gives -0.25.
        if (onPan && width() > 0)
            onPan(static_cast<double>(dx) / width());
        return;
    }
    // The release that ends a double click must not start the timer, or a tap would follow the
    // double tap.
    if (secondClick_) {
        secondClick_ = false;
        return;
    }
    // Waits to see whether a second click follows; mouseDoubleClickEvent() stops the timer if it
    // does.
    tapTimer_.start(QApplication::doubleClickInterval());
}

void VideoSurface::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    tapTimer_.stop();
    // Qt sends the double click in place of a second press, so the press is recorded here for the
    // release to come.
    pressed_ = true;
    secondClick_ = true;
    pressPos_ = event->position().toPoint();
    if (onDoubleTap)
        onDoubleTap();
}

} // namespace player
