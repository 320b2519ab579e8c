/*
 * Runs a stream player screen: it owns the engine and joins it to a view that may load before or
 * after the stream opens. Engine events come in through the listener as main-thread calls that
 * update indicator, bars, picture and subtitles; taps, pans and buttons go the other way, as calls
 * on the engine. The engine is made at creation, given up once the screen is out of view and made
 * anew when it appears again, so methods check for a missing engine or missing widgets. A
 * generation number ties queued calls to the engine they came from.
 */
#include <player/screen/PlayerViewController.h>

#include <player/engine/Player.h>
#include <player/screen/ActivityIndicator.h>
#include <player/screen/InfoPanel.h>
#include <player/screen/MainThreadListener.h>
#include <player/screen/PlayerBars.h>
#include <player/screen/PlayerRootWidget.h>
#include <player/screen/ScaledFont.h>
#include <player/screen/TimeText.h>
#include <player/screen/VideoSurface.h>

#include <ui/AlertView.h>
#include <ui/Application.h>
#include <ui/NavigationController.h>

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace player {

namespace {

// Four updates a second keep the displayed seconds close to the position without repainting the
// bar for each picture.
constexpr int kTimesIntervalMs = 250;
constexpr int kSubtitleMarginPt = 12;
constexpr int kInfoPanelMarginPt = 8;

// Shows or hides a bar, fading it when animated. The fade renders the bar through an
// opacity effect, which is taken away again as soon as the fade ends, so that a bar at rest
// over the moving picture costs no more than its own painting.
void fade(QWidget* bar, bool shown, bool animated)
{
    if (!animated) {
        // Removing the effect deletes it and, as its child, the animation of a fade still running,
        // so that fade cannot change the visibility afterwards.
        bar->setGraphicsEffect(nullptr);
        bar->setVisible(shown);
        return;
    }
    auto* effect = new QGraphicsOpacityEffect(bar);
    effect->setOpacity(shown ? 0.0 : 1.0);
    // The bar takes ownership of the new effect and deletes the one before it, which ends an
    // earlier fade.
    bar->setGraphicsEffect(effect);
    // Needed for fading out too: the bar has to stay visible until the opacity reaches 0, and is
    // hidden only after that.
    bar->show();
    auto* animation = new QPropertyAnimation(effect, "opacity", effect);
    animation->setDuration(kBarsFadeMs);
    animation->setStartValue(shown ? 0.0 : 1.0);
    animation->setEndValue(shown ? 1.0 : 0.0);
    QObject::connect(animation, &QPropertyAnimation::finished, bar, [bar, effect, shown] {
        // After the animation has returned: removing the effect deletes the animation.
        QMetaObject::invokeMethod(
            bar,
            [bar, effect, shown] {
                if (bar->graphicsEffect() != effect)
                    return; // a newer fade took over
                bar->setGraphicsEffect(nullptr);
                bar->setVisible(shown);
            },
            Qt::QueuedConnection);
    });
    animation->start();
}

} // namespace

std::shared_ptr<PlayerViewController> PlayerViewController::create(std::string url, Parameters parameters)
{
    // The constructor is private, so std::make_shared cannot reach it.
    std::shared_ptr<PlayerViewController> controller(new PlayerViewController(std::move(url), std::move(parameters)));
    std::weak_ptr<PlayerViewController> weak = controller;
    // The controller holds the observation, so a shared pointer in its callback would make a cycle
    // and the screen would never be destroyed.
    controller->observation_ = ui::Application::sharedApplication().observe([weak](ui::ApplicationNotification what) {
        if (what != ui::ApplicationNotification::WillResignActive)
            return;
        if (const auto self = weak.lock()) {
            // Showing the bars also lets the idle timer run again while the screen is in view, see
            // applyIdleTimer().
            self->showBars(true, true);
            self->pause();
        }
    });
    // Has to wait until a shared pointer owns the controller, because openEngine() calls
    // shared_from_this(), which would throw in the constructor.
    controller->openEngine();
    return controller;
}

PlayerViewController::PlayerViewController(std::string url, Parameters parameters)
    : url_(std::move(url))
    , parameters_(std::move(parameters))
    , context_(std::make_unique<QObject>())
{ }

PlayerViewController::~PlayerViewController()
{
    // The engine first: once it is gone no thread calls the listener, and what it handed
    // over is dropped with the context.
    engine_.reset();
    // The listener keeps a plain pointer to the context as its receiver, so the context goes last.
    listener_.reset();
    context_.reset();
    // The view may outlive the screen for a moment (a stack animating it away).
    if (surface_) {
        // These callbacks capture a plain this, so a tap or resize in a view that lives on would
        // otherwise reach a destroyed controller.
        surface_->onTap = nullptr;
        surface_->onDoubleTap = nullptr;
        surface_->onPan = nullptr;
        surface_->onPictureSizeChanged = nullptr;
    }
    if (root_)
        root_->onResize = nullptr;
}

void PlayerViewController::openEngine()
{
    // Each opening gets its own number. If engine 1 is given up and engine 3 is current, a call
    // queued by engine 1 compares 1 with 3 and does nothing.
    const int generation = ++generation_;
    const std::weak_ptr<PlayerViewController> weak = std::static_pointer_cast<PlayerViewController>(shared_from_this());
    // Hand-overs of an engine already given up are not for the current one.
    const auto current = [weak, generation]() -> std::shared_ptr<PlayerViewController> {
        auto self = weak.lock();
        return self && self->generation_ == generation ? self : nullptr;
    };
    ListenerHandlers handlers;
    handlers.stateChanged = [current](PlayerState state, const QString& message) {
        if (const auto self = current())
            self->stateChanged(state, message);
    };
    handlers.frameAvailable = [current] {
        if (const auto self = current())
            self->frameAvailable();
    };
    handlers.subtitleChanged = [current] {
        if (const auto self = current())
            self->subtitleChanged();
    };
    listener_ = std::make_shared<MainThreadListener>(context_.get(), std::move(handlers));
    // The new engine starts from the beginning: stateChanged() may again treat the stream as newly
    // opened, and may show one more failure alert.
    opened_ = false;
    failureShown_ = false;
    lastState_ = PlayerState::Opening;
    // The desktop's mixer names the sound after the app's own texts, where it has them.
    const ui::ApplicationTexts& texts = ui::Application::sharedApplication().texts();
    OutputNames names;
    names.applicationName = texts.name.toStdString();
    if (!texts.soundDescription.isEmpty())
        names.soundDescription = texts.soundDescription.toStdString();
    engine_ = std::make_unique<Player>(url_, parameters_, listener_, std::move(names));
    // A new engine knows nothing of the view, so volume, picture size and pause are handed to it
    // again. On the first opening the view may not be loaded yet, and the null checks skip what is
    // missing.
    if (bottomBar_)
        engine_->setVolume(bottomBar_->volumeSlider->value() / 100.0);
    if (surface_) {
        const QSize size = surface_->pictureSizePx();
        if (!size.isEmpty())
            engine_->setDisplaySize(size.width(), size.height());
    }
    if (userPaused_)
        engine_->pause();
    if (activity_)
        activity_->startAnimating();
}

void PlayerViewController::loadView()
{
    auto widget = std::make_unique<PlayerRootWidget>();
    root_ = widget.get();
    setView(std::make_shared<ui::View>(std::move(widget)));
}

// Builds the widgets and connects them. The engine was opened at creation and may have got further
// by now, while its events found no widgets to update; the last steps here therefore catch up with
// the state it has reached.
void PlayerViewController::viewDidLoad()
{
    // Back to front; whatever is added to the view later lies in front of all of these.
    surface_ = new VideoSurface(root_);
    subtitleLabel_ = new QLabel(root_);
    activity_ = new ActivityIndicator(root_);
    infoPanel_ = new InfoPanel(root_);
    topBar_ = new TopBar(root_);
    bottomBar_ = new BottomBar(root_);

    subtitleLabel_->setAlignment(Qt::AlignCenter);
    subtitleLabel_->setWordWrap(true);
    subtitleLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    subtitleLabel_->setStyleSheet(
        QStringLiteral("QLabel { color: white; background: rgba(0, 0, 0, 140); padding: 2px 6px; }"));
    QFont subtitleFont = scaledFont(subtitleLabel_->font(), 1.3);
    subtitleFont.setBold(true);
    subtitleLabel_->setFont(subtitleFont);
    subtitleLabel_->hide();
    infoPanel_->hide();

    surface_->onTap = [this] { showBars(!barsShown_, true); };
    surface_->onDoubleTap = [this] {
        surface_->setScaling(surface_->scaling() == VideoScaling::Fit ? VideoScaling::Fill : VideoScaling::Fit);
    };
    surface_->onPan = [this](double fraction) { panned(fraction); };
    // Tells the engine the size in real pixels at which to deliver pictures, so that painting
    // needs no scaling.
    surface_->onPictureSizeChanged = [this](QSize size) {
        if (engine_)
            engine_->setDisplaySize(size.width(), size.height());
    };
    infoPanel_->onSubtitlesChosen = [this](bool enabled) {
        if (engine_)
            engine_->setSubtitlesEnabled(enabled);
        if (!enabled)
            subtitleLabel_->hide();
    };
    root_->onResize = [this] { layOut(); };

    // Connections made with the context end when it is destroyed, even if the buttons live on with
    // the view.
    QObject* context = context_.get();
    QObject::connect(topBar_->doneButton, &QPushButton::clicked, context, [this] { doneDidTouch(); });
    QObject::connect(topBar_->infoButton, &QToolButton::clicked, context, [this] { infoDidTouch(); });
    // Slider values are tenths of a second: a release at 125 seeks to 12.5 seconds. Without a
    // known duration there is nowhere to seek to.
    QObject::connect(topBar_->progressSlider, &QSlider::sliderReleased, context, [this] {
        if (engine_ && duration())
            engine_->seek(topBar_->progressSlider->value() / static_cast<double>(kProgressStepsPerSec));
    });
    // Qt sends this before the slider's value takes over the new position, so sliderPosition() is
    // read and not value().
    QObject::connect(topBar_->progressSlider, &QSlider::actionTriggered, context, [this](int action) {
        // Clicks on the groove step; drags seek once, on release.
        if (action != QAbstractSlider::SliderMove && !topBar_->progressSlider->isSliderDown() && engine_ && duration())
            engine_->seek(topBar_->progressSlider->sliderPosition() / static_cast<double>(kProgressStepsPerSec));
    });
    QObject::connect(bottomBar_->playButton, &QToolButton::clicked, context, [this] { playDidTouch(); });
    QObject::connect(bottomBar_->forwardButton, &QToolButton::clicked, context, [this] { forwardDidTouch(); });
    QObject::connect(bottomBar_->rewindButton, &QToolButton::clicked, context, [this] { rewindDidTouch(); });
    QObject::connect(bottomBar_->volumeSlider, &QSlider::valueChanged, context, [this](int value) {
        if (engine_)
            engine_->setVolume(value / 100.0);
    });

    timesTimer_ = new QTimer(context);
    timesTimer_->setInterval(kTimesIntervalMs);
    QObject::connect(timesTimer_, &QTimer::timeout, context, [this] { updateTimes(); });

    bottomBar_->setPlaying(!userPaused_);
    if (engine_ && (lastState_ == PlayerState::Opening || lastState_ == PlayerState::Buffering))
        activity_->startAnimating();
    // The stream opened before there was a view, so streamOpened() returned early then and has to
    // run again for the slider range and aspect ratio.
    if (opened_)
        streamOpened();
    // Fetches the latest picture, as its announcement may have come before the surface existed.
    frameAvailable();
    layOut();
}

// Places the parts by hand for the current size. It runs on resize, when the bars come or go and
// when the subtitle changes, and does nothing before the view is built.
void PlayerViewController::layOut()
{
    if (!root_ || !surface_)
        return;
    const int w = root_->width();
    const int h = root_->height();
    surface_->setGeometry(0, 0, w, h);
    topBar_->setGeometry(0, 0, w, kTopBarHeightPt);
    bottomBar_->setGeometry(0, h - kBottomBarHeightPt, w, kBottomBarHeightPt);
    activity_->move((w - activity_->width()) / 2, (h - activity_->height()) / 2);
    // In a view of 800 by 450 the panel gets 784 by 360 at (8, 38): 450 less bars of 30 and 44 and
    // two margins of 8. A view too small for that gives 0, not a negative size.
    infoPanel_->setGeometry(kInfoPanelMarginPt, kTopBarHeightPt + kInfoPanelMarginPt,
        std::max(0, w - 2 * kInfoPanelMarginPt),
        std::max(0, h - kTopBarHeightPt - kBottomBarHeightPt - 2 * kInfoPanelMarginPt));
    const int labelWidth = std::max(0, w - 4 * kSubtitleMarginPt);
    // The label is as wide as its text wants, up to the view less 48 points; beyond that it wraps,
    // and the height is taken for the width chosen.
    const int textWidth = std::min(labelWidth, subtitleLabel_->sizeHint().width());
    const int labelHeight = subtitleLabel_->heightForWidth(textWidth);
    // With a height of 450 the text ends at 394 above the shown bar and at 438 when the bar is
    // hidden.
    const int bottom = h - (barsShown_ ? kBottomBarHeightPt : 0) - kSubtitleMarginPt;
    subtitleLabel_->setGeometry((w - textWidth) / 2, bottom - labelHeight, textWidth, labelHeight);
}

void PlayerViewController::viewWillAppear(bool)
{
    inView_ = true;
    ui::Application& application = ui::Application::sharedApplication();
    // Read before applyIdleTimer() overwrites it, so viewWillDisappear() can put the application's
    // earlier setting back.
    savedIdleTimerDisabled_ = application.isIdleTimerDisabled();
    applyIdleTimer();
    // True when the screen comes back after viewDidDisappear(); on first showing, the engine from
    // create() is still there.
    if (!engine_)
        openEngine();
    if (timesTimer_)
        timesTimer_->start();
    updateTimes();
}

void PlayerViewController::viewWillDisappear(bool)
{
    // Sets userPaused_ as well, so the engine opened on return starts paused and the user has to
    // press play.
    pause();
    if (timesTimer_)
        timesTimer_->stop();
    ui::Application::sharedApplication().setIdleTimerDisabled(savedIdleTimerDisabled_);
    inView_ = false;
}

void PlayerViewController::viewDidDisappear(bool)
{
    // Out of view nothing is read: the engine goes, and comes back where it was if the
    // screen is shown again.
    if (!engine_)
        return;
    // A stream without a duration cannot be resumed at a position. Leaving again before the
    // reopened stream has a duration keeps the position saved earlier.
    if (engine_->durationSec())
        resumeAtSec_ = engine_->positionSec();
    engine_.reset();
    listener_.reset();
    // Calls still queued from the old engine now fail the generation check; without this,
    // stateChanged() could run with no engine.
    ++generation_;
    if (activity_)
        activity_->stopAnimating();
}

void PlayerViewController::didReceiveMemoryWarning()
{
    if (engine_)
        engine_->lowMemoryWarning();
}

void PlayerViewController::applyIdleTimer()
{
    // While the bars are hidden the user is just watching, so the display must not go to sleep;
    // shown bars let it. Out of view the setting belongs to others and is left alone.
    if (inView_)
        ui::Application::sharedApplication().setIdleTimerDisabled(!barsShown_);
}

void PlayerViewController::showBars(bool shown, bool animated)
{
    barsShown_ = shown;
    // Runs before the check for widgets, as the bars' state counts even when the view is not
    // loaded.
    applyIdleTimer();
    if (!topBar_)
        return;
    fade(topBar_, shown, animated);
    fade(bottomBar_, shown, animated);
    // The subtitle moves up or down with the bottom bar.
    layOut();
}

void PlayerViewController::doneDidTouch()
{
    if (ui::NavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void PlayerViewController::playDidTouch()
{
    if (userPaused_)
        play();
    else
        pause();
}

void PlayerViewController::play()
{
    userPaused_ = false;
    if (engine_)
        engine_->play();
    if (bottomBar_)
        bottomBar_->setPlaying(true);
}

void PlayerViewController::pause()
{
    // Kept apart from the engine so that it outlasts it: openEngine() reads it to pause a new
    // engine.
    userPaused_ = true;
    if (engine_)
        engine_->pause();
    if (bottomBar_)
        bottomBar_->setPlaying(false);
}

void PlayerViewController::forwardDidTouch()
{
    if (engine_ && duration())
        engine_->seekBy(kSeekStepSec);
}

void PlayerViewController::rewindDidTouch()
{
    if (engine_ && duration())
        engine_->seekBy(-kSeekStepSec);
}

void PlayerViewController::infoDidTouch()
{
    infoShown_ = !infoShown_;
    if (infoPanel_) {
        // Filled on showing, so the panel has current facts. With no engine it gets no info and
        // subtitles count as enabled.
        if (infoShown_)
            infoPanel_->setInfo(engine_ ? engine_->info() : std::nullopt, !engine_ || engine_->subtitlesEnabled());
        infoPanel_->setVisible(infoShown_);
    }
    pause();
}

// Seeks by the share of the surface's width that was dragged: 0.25 at 100 seconds of a 600-second
// stream goes to 250. The result is held between 0 and the duration. With the bars shown a drag
// does nothing.
void PlayerViewController::panned(double fraction)
{
    const std::optional<double> total = duration();
    if (barsShown_ || !engine_ || !total)
        return;
    engine_->seek(std::clamp(engine_->positionSec() + fraction * *total, 0.0, *total));
}

// Gives nothing until the stream has opened, and for a stream without a known length; the seeking
// controls use it as their condition.
std::optional<double> PlayerViewController::duration() const
{
    return engine_ && opened_ ? engine_->durationSec() : std::nullopt;
}

void PlayerViewController::stateChanged(PlayerState state, const QString& failureMessage)
{
    lastState_ = state;
    const bool waiting = state == PlayerState::Opening || state == PlayerState::Buffering;
    if (activity_) {
        if (waiting)
            activity_->startAnimating();
        else
            activity_->stopAnimating();
    }
    if (state == PlayerState::Failed) {
        if (bottomBar_)
            bottomBar_->setPlaying(false);
        // One alert for each opening, even if the failure is reported again.
        if (!failureShown_) {
            failureShown_ = true;
            ui::AlertView::create(kFailureTitle, failureMessage, {}, kFailureButton)->show();
        }
        return;
    }
    // The first state that is neither Opening nor Failed means the stream is open. This block runs
    // once for each engine, as openEngine() clears the flag.
    if (!opened_ && state != PlayerState::Opening) {
        opened_ = true;
        if (resumeAtSec_ && engine_->durationSec())
            engine_->seek(*resumeAtSec_);
        // Used up here, so that a later opening does not jump to an old position.
        resumeAtSec_.reset();
        streamOpened();
    }
    if (state == PlayerState::Ended && bottomBar_)
        bottomBar_->setPlaying(false);
}

// Sets up what depends on the opened stream. It is called from stateChanged() and from
// viewDidLoad(), whichever comes when both view and engine are there.
void PlayerViewController::streamOpened()
{
    if (!topBar_ || !engine_)
        return;
    const std::optional<double> total = engine_->durationSec();
    QSlider* slider = topBar_->progressSlider;
    slider->setEnabled(total.has_value());
    // A duration of 90.04 seconds gives a range of 0 to 900. Without a duration the slider is
    // disabled and its range is empty.
    slider->setRange(0, total ? static_cast<int>(std::lround(*total * kProgressStepsPerSec)) : 0);
    slider->setPageStep(static_cast<int>(kSeekStepSec) * kProgressStepsPerSec);
    const std::optional<StreamInfo> info = engine_->info();
    if (info && !info->video.empty())
        surface_->setDisplayAspectRatio(info->video.front().displayAspectRatio);
    if (infoShown_)
        infoPanel_->setInfo(info, engine_->subtitlesEnabled());
    updateTimes();
}

void PlayerViewController::updateTimes()
{
    if (!topBar_ || !engine_ || !opened_)
        return;
    const double position = engine_->positionSec();
    topBar_->elapsedLabel->setText(formatTime(QString(), position));
    const std::optional<double> total = engine_->durationSec();
    if (!total) {
        topBar_->remainingLabel->setText(kLiveRemainingText);
        return;
    }
    // At 12.34 of 90 seconds the labels read "0:00:12" and "-0:01:17", since both drop fractions,
    // and the slider goes to 123.
    topBar_->remainingLabel->setText(formatTime(QStringLiteral("-"), *total - position));
    // The handle is left alone while the user drags it. Setting the value causes no seek, because
    // seeks hang on release and user actions, not on valueChanged.
    if (!topBar_->progressSlider->isSliderDown())
        topBar_->progressSlider->setValue(static_cast<int>(std::lround(position * kProgressStepsPerSec)));
}

void PlayerViewController::frameAvailable()
{
    if (surface_ && engine_)
        surface_->setPicture(engine_->currentImage());
}

void PlayerViewController::subtitleChanged()
{
    if (!subtitleLabel_ || !engine_)
        return;
    // Reads the subtitle that holds now, not one sent along with the call, so several changes
    // merged into one call still end in the right text.
    const std::optional<Subtitle> subtitle = engine_->currentSubtitle();
    const QString text = subtitle ? QString::fromStdString(subtitle->text) : QString();
    subtitleLabel_->setText(text);
    subtitleLabel_->setVisible(!text.isEmpty() && engine_->subtitlesEnabled());
    // New text changes the label's size, so it has to be placed again.
    layOut();
}

} // namespace player
