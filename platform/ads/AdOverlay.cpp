/*
 * Covers the host widget with a translucent backdrop, the centred image and a close button, and
 * passes clicks on to two callbacks. An event filter on the host keeps the overlay at full size
 * and on top. Both ways of ending it go through dismiss, which clears the callbacks before the
 * deferred deletion.
 */
#include <ads/AdOverlay.h>

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace ads {
namespace {

constexpr int kCloseButtonSize = 32;
constexpr int kCloseButtonMargin = 8;

} // namespace

AdOverlay::AdOverlay(QWidget* host, QImage image, std::function<void()> onClicked, std::function<void()> onClosed)
    : QWidget(host)
    , image_(std::move(image))
    , onClicked_(std::move(onClicked))
    , onClosed_(std::move(onClosed))
    , closeButton_(new QToolButton(this))
{
    setObjectName(QStringLiteral("adOverlay"));
    closeButton_->setObjectName(QStringLiteral("adCloseButton"));
    closeButton_->setText(QStringLiteral("×"));
    closeButton_->setToolTip(QStringLiteral("Close"));
    closeButton_->setAccessibleName(QStringLiteral("Close"));
    closeButton_->setFixedSize(kCloseButtonSize, kCloseButtonSize);
    connect(closeButton_, &QToolButton::clicked, this, &AdOverlay::closeAd);
    setCursor(Qt::PointingHandCursor);
    closeButton_->setCursor(Qt::ArrowCursor);

    host->installEventFilter(this);
    setGeometry(host->rect());
    raise();
    show();
}

AdOverlay::~AdOverlay() = default;

void AdOverlay::closeAd()
{
    // Taken out first because dismiss clears it, and run last so that the callback finds the
    // overlay hidden. A second call finds it empty, so onClosed runs at most once.
    std::function<void()> onClosed = std::exchange(onClosed_, nullptr);
    dismiss();
    if (onClosed)
        onClosed();
}

void AdOverlay::dismiss()
{
    onClosed_ = nullptr;
    onClicked_ = nullptr;
    hide();
    // Deletion waits for the event loop, as the close button's own signal may still be running.
    deleteLater();
}

QRect AdOverlay::imageRect() const
{
    if (image_.isNull())
        return {};
    // A 320x50 image in a 640x400 overlay becomes 640x100 with its top at 150.
    QSize size = image_.size();
    size.scale(this->size(), Qt::KeepAspectRatio);
    QRect rect(QPoint(0, 0), size);
    rect.moveCenter(this->rect().center());
    return rect;
}

void AdOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 220));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(imageRect(), image_);
}

void AdOverlay::resizeEvent(QResizeEvent*)
{
    closeButton_->move(width() - kCloseButtonSize - kCloseButtonMargin, kCloseButtonMargin);
}

void AdOverlay::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && imageRect().contains(event->position().toPoint()) && onClicked_)
        onClicked_();
}

bool AdOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // A child added to the host later would be stacked above the overlay. An overlay dismissed and
    // awaiting deletion is left alone.
    if (watched == parentWidget() && event->type() == QEvent::ChildAdded && isVisible())
        raise();
    return QWidget::eventFilter(watched, event);
}

} // namespace ads
