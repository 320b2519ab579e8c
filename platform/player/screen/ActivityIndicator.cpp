/*
 * Draws a wheel of twelve fading spokes and advances it one spoke per timer tick, a full turn in
 * 12 * 80 = 960 ms. Starting and stopping switch the timer and the visibility together, and
 * painting depends only on the current step.
 */
#include <player/screen/ActivityIndicator.h>

#include <QPainter>

namespace player {

namespace {

constexpr int kSpokes = 12;
constexpr int kStepMs = 80;
constexpr int kSidePt = 37;

} // namespace

ActivityIndicator::ActivityIndicator(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(kSidePt, kSidePt);
    timer_.setInterval(kStepMs);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
        step_ = (step_ + 1) % kSpokes;
        update();
    });
    hide();
}

void ActivityIndicator::startAnimating()
{
    // Starting an active QTimer would restart its interval, so repeated calls could hold back the
    // next tick.
    if (!timer_.isActive())
        timer_.start();
    show();
}

void ActivityIndicator::stopAnimating()
{
    timer_.stop();
    hide();
}

void ActivityIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    const double radius = width() / 2.0;
    for (int i = 0; i < kSpokes; ++i) {
        // The leading spoke is brightest; the others fade behind it.
        const int age = (step_ - i + kSpokes) % kSpokes;
        QColor color(Qt::white);
        color.setAlphaF(1.0 - 0.75 * age / (kSpokes - 1));
        painter.setPen(QPen(color, radius / 5.0, Qt::SolidLine, Qt::RoundCap));
        painter.save();
        painter.rotate(360.0 * i / kSpokes);
        painter.drawLine(QPointF(0, -radius * 0.45), QPointF(0, -radius * 0.85));
        painter.restore();
    }
}

} // namespace player
