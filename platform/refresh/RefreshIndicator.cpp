/*
 * Draws a grey ring in the middle of its widget, as an arc that grows with the progress or, while
 * spinning, an arc of fixed length turned by the angle. The setters store a value and ask for a
 * repaint.
 */
#include <refresh/RefreshIndicator.h>

#include <QPainter>

#include <algorithm>

namespace refresh {
namespace {

constexpr int kRadiusPoints = 10;
constexpr double kPenWidthPoints = 2.5;
constexpr int kSpinningArcDegrees = 270;
const QColor kRingColour(0x8e, 0x8e, 0x93);

} // namespace

RefreshIndicator::RefreshIndicator()
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RefreshIndicator::setProgress(double progress)
{
    // A pull of 100 points out of 80 arrives as 1.25 and is held at a full ring.
    progress_ = std::clamp(progress, 0.0, 1.0);
    update();
}

void RefreshIndicator::setSpinning(bool spinning)
{
    spinning_ = spinning;
    update();
}

void RefreshIndicator::setAngle(int degrees)
{
    angle_ = degrees;
    update();
}

void RefreshIndicator::paintEvent(QPaintEvent*)
{
    // A progress of 0.5 gives 180 degrees, drawn clockwise from the top.
    const int span = spinning_ ? kSpinningArcDegrees : static_cast<int>(progress_ * 360);
    if (span <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(kRingColour, kPenWidthPoints);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    const QPoint centre = rect().center();
    const QRect ring(centre.x() - kRadiusPoints, centre.y() - kRadiusPoints, 2 * kRadiusPoints, 2 * kRadiusPoints);
    // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock.
    painter.drawArc(ring, (90 - angle_) * 16, -span * 16);
}

} // namespace refresh
