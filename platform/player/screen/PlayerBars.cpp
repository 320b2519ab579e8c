/*
 * Builds the two control bars laid over the picture and paints their see-through background. Each
 * constructor creates its widgets as children of the bar, which therefore owns them, and puts them
 * in a horizontal layout; the screen then connects to them through the public pointers. The bars
 * hold no player state: after construction, times, ranges and the play symbol change when the
 * owner sets them.
 */
#include <player/screen/PlayerBars.h>

#include <player/screen/ScaledFont.h>
#include <player/screen/TimeText.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QToolButton>

namespace player {

namespace {

// An alpha of 160 out of 255 leaves the bar about 63% opaque, so the picture stays visible behind
// it.
const QColor kBarColor(0, 0, 0, 160);

QLabel* timeLabel(const QString& text, Qt::Alignment alignment, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(alignment | Qt::AlignVCenter);
    // The font must be set before the minimum width is taken, as the metrics follow the label's
    // current font.
    label->setFont(scaledFont(label->font(), 0.9));
    // Wide enough for "-99:59:59", so the slider does not jump as the times change.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("-99:59:59")) + 4);
    label->setStyleSheet(QStringLiteral("color: white;"));
    return label;
}

// The style's symbol in white, to stand out on the dark bar.
QIcon whiteIcon(const QWidget* widget, QStyle::StandardPixmap symbol)
{
    // The size is in logical pixels: at a device pixel ratio of 2 the pixmap has up to 48 by 48
    // real pixels and stays sharp.
    QPixmap pixmap = widget->style()->standardIcon(symbol).pixmap(QSize(24, 24), widget->devicePixelRatioF());
    QPainter painter(&pixmap);
    // SourceIn keeps the alpha of the symbol already drawn and replaces its colour, so the fill
    // whitens the shape and not the whole square.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), Qt::white);
    painter.end();
    return QIcon(pixmap);
}

QToolButton* barButton(QStyle::StandardPixmap icon, const QString& name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setIcon(whiteIcon(parent, icon));
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    button->setAccessibleName(name);
    button->setToolTip(name);
    return button;
}

// Must be called from the bar's paintEvent, as Qt lets a painter draw on a widget only there.
void paintBar(QWidget* bar)
{
    QPainter painter(bar);
    painter.fillRect(bar->rect(), kBarColor);
}

} // namespace

TopBar::TopBar(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(kTopBarHeightPt);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 0, 6, 0);
    layout->setSpacing(6);

    doneButton = new QPushButton(QStringLiteral("Done"), this);
    doneButton->setFixedHeight(kTopBarHeightPt - 6);
    doneButton->setFocusPolicy(Qt::NoFocus);
    elapsedLabel = timeLabel(kInitialElapsedText, Qt::AlignRight, this);
    progressSlider = new QSlider(Qt::Horizontal, this);
    // With an empty range the handle cannot move; the owner sets the real range when the stream
    // has opened.
    progressSlider->setRange(0, 0);
    progressSlider->setFocusPolicy(Qt::NoFocus);
    remainingLabel = timeLabel(kInitialRemainingText, Qt::AlignLeft, this);
    infoButton = new QToolButton(this);
    infoButton->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    infoButton->setIconSize(QSize(20, 20));
    infoButton->setAutoRaise(true);
    infoButton->setAccessibleName(QStringLiteral("Info"));

    layout->addWidget(doneButton);
    layout->addWidget(elapsedLabel);
    // The slider alone has a stretch factor, so it takes the width the other parts leave.
    layout->addWidget(progressSlider, 1);
    layout->addWidget(remainingLabel);
    layout->addWidget(infoButton);
}

void TopBar::paintEvent(QPaintEvent*)
{
    paintBar(this);
}

BottomBar::BottomBar(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(kBottomBarHeightPt);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 0, 12, 0);
    layout->setSpacing(12);

    rewindButton = barButton(QStyle::SP_MediaSeekBackward, QStringLiteral("Rewind"), this);
    // Starts as "Pause", which matches a screen that plays unless told otherwise.
    playButton = barButton(QStyle::SP_MediaPause, QStringLiteral("Pause"), this);
    forwardButton = barButton(QStyle::SP_MediaSeekForward, QStringLiteral("Forward"), this);
    auto* volumeIcon = new QLabel(this);
    volumeIcon->setPixmap(whiteIcon(this, QStyle::SP_MediaVolume).pixmap(20, 20));
    volumeSlider = new QSlider(Qt::Horizontal, this);
    volumeSlider->setRange(0, 100);
    volumeSlider->setValue(100);
    volumeSlider->setFixedWidth(160);
    volumeSlider->setFocusPolicy(Qt::NoFocus);
    volumeSlider->setAccessibleName(QStringLiteral("Volume"));

    // This stretch and the equal one after the buttons share the spare width, which centres the
    // buttons in the space left of the volume controls.
    layout->addStretch(1);
    layout->addWidget(rewindButton);
    layout->addWidget(playButton);
    layout->addWidget(forwardButton);
    layout->addStretch(1);
    layout->addWidget(volumeIcon);
    layout->addWidget(volumeSlider);
}

void BottomBar::setPlaying(bool playing)
{
    playButton->setIcon(whiteIcon(this, playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    const QString name = playing ? QStringLiteral("Pause") : QStringLiteral("Play");
    // The name changes with the symbol, so screen readers and the tooltip tell what a click will
    // do next.
    playButton->setAccessibleName(name);
    playButton->setToolTip(name);
}

void BottomBar::paintEvent(QPaintEvent*)
{
    paintBar(this);
}

} // namespace player
