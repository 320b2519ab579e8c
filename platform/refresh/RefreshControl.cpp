/*
 * Turns mouse drags, touches and wheel turns over a table into one pull distance, and that
 * distance into room above the rows, ring progress and finally a refresh. Events arrive through an
 * event filter and are sorted into drag or wheel handling; both lead to pulledBy, where reaching
 * the full distance starts the refresh at once, without waiting for a release. The refresh lasts
 * until endRefreshing, after which the room closes by animation. Changes of the room made here go
 * through setInset, which keeps the table's inset and the control's frame and visibility in step.
 */
#include <refresh/RefreshControl.h>

#include <refresh/RefreshIndicator.h>

#include <foundation/Exception.h>

#include <QAbstractScrollArea>
#include <QEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QTouchEvent>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>

namespace refresh {
namespace {

constexpr int kSettleMs = 250;
constexpr int kSpinTurnMs = 900;
// A wheel that has not turned for this long has let go of its pull.
constexpr std::chrono::milliseconds kWheelRest{300};
// One notch of a wheel, in the units of QWheelEvent::angleDelta.
constexpr int kWheelNotch = 120;

} // namespace

// Hands the events of the table's viewport and scroll area to the control, letting them go on
// to the table.
class RefreshControl::EventWatcher : public QObject {
public:
    explicit EventWatcher(RefreshControl& control)
        : control_(control)
    { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        control_.watch(watched, event);
        // False lets the event travel on, so the table still scrolls and selects while a pull is
        // being followed.
        return false;
    }

private:
    RefreshControl& control_;
};

std::shared_ptr<RefreshControl> RefreshControl::create(const std::shared_ptr<ui::TableView>& scrollView)
{
    if (!scrollView)
        throw foundation::Exception("RefreshControlError", "a refresh control needs a table to sit on");
    // The constructor is private, which rules out make_shared; the control must be held by a
    // shared_ptr before any action is sent, because sending calls shared_from_this.
    std::shared_ptr<RefreshControl> control(new RefreshControl(scrollView));
    scrollView->addSubview(control);
    control->setInset(scrollView->contentInsetTop());
    scrollView->viewport()->installEventFilter(control->watcher_.get());
    scrollView->scrollArea()->installEventFilter(control->watcher_.get());
    return control;
}

RefreshControl::RefreshControl(const std::shared_ptr<ui::TableView>& scrollView)
    : ui::View(std::make_unique<RefreshIndicator>())
    , scrollView_(scrollView)
    , watcher_(std::make_unique<EventWatcher>(*this))
    , settling_(std::make_unique<QVariantAnimation>())
    , spinning_(std::make_unique<QVariantAnimation>())
    , wheelRest_(std::make_unique<QTimer>())
{
    settling_->setDuration(kSettleMs);
    settling_->setEasingCurve(QEasingCurve::OutCubic);
    QObject::connect(
        settling_.get(), &QVariantAnimation::valueChanged, [this](const QVariant& value) { setInset(value.toInt()); });
    spinning_->setStartValue(0);
    spinning_->setEndValue(360);
    spinning_->setDuration(kSpinTurnMs);
    // A loop count of -1 turns the ring until stop is called.
    spinning_->setLoopCount(-1);
    QObject::connect(spinning_.get(), &QVariantAnimation::valueChanged, [this](const QVariant& value) {
        if (RefreshIndicator* shown = indicator())
            shown->setAngle(value.toInt());
    });
    wheelRest_->setSingleShot(true);
    wheelRest_->setInterval(kWheelRest);
    // A wheel has no release event, so a pause in its turning stands for one. The room closes only
    // if no refresh and no drag is using it.
    QObject::connect(wheelRest_.get(), &QTimer::timeout, [this] {
        wheelPull_ = 0;
        if (!refreshing_ && !pulling_)
            settleTo(0);
    });
}

RefreshControl::~RefreshControl()
{
    settling_->stop();
    spinning_->stop();
}

int RefreshControl::targetCountForControlEvents(ControlEvents controlEvents) const
{
    return static_cast<int>(std::count_if(targets_.begin(), targets_.end(),
        [controlEvents](const TargetAction& target) { return (target.events & controlEvents) != 0; }));
}

void RefreshControl::endRefreshing()
{
    // Without this check, a call outside a refresh would close the room under a pull still in
    // progress.
    if (!refreshing_)
        return;
    refreshing_ = false;
    spinning_->stop();
    if (RefreshIndicator* shown = indicator()) {
        shown->setSpinning(false);
        shown->setProgress(0);
    }
    settleTo(0);
}

void RefreshControl::addTargetAction(std::weak_ptr<void> target,
    std::function<void(const std::shared_ptr<RefreshControl>&)> action, ControlEvents controlEvents)
{
    targets_.push_back({std::move(target), std::move(action), controlEvents});
}

void RefreshControl::sendActionsForControlEvents(ControlEvents controlEvents)
{
    // Holds the control for the whole round, even if an action drops the last other reference to
    // it.
    const std::shared_ptr<RefreshControl> self = std::static_pointer_cast<RefreshControl>(shared_from_this());
    // An action may add targets while the actions are sent.
    const std::vector<TargetAction> targets = targets_;
    for (const TargetAction& target : targets)
        if ((target.events & controlEvents) != 0)
            target.action(self);
}

bool RefreshControl::watch(QObject* watched, QEvent* event)
{
    const std::shared_ptr<ui::TableView> table = scrollView_.lock();
    if (!table)
        return false;
    if (watched == table->scrollArea()) {
        // The frame takes its width from the scroll area, so a resize applies the present inset
        // again to widen or narrow it.
        if (event->type() == QEvent::Resize)
            setInset(table->contentInsetTop());
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            pullBegan(static_cast<int>(static_cast<QMouseEvent*>(event)->globalPosition().y()), false);
        break;
    case QEvent::MouseMove:
        // Mouse moves drive only a pull begun by the mouse, and touch updates only one begun by
        // touch, since the two measure the distance differently.
        if (pulling_ && !pullFollowsContent_)
            pullMoved(static_cast<int>(static_cast<QMouseEvent*>(event)->globalPosition().y()));
        break;
    case QEvent::MouseButtonRelease:
        if (pulling_ && !pullFollowsContent_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            pullEnded();
        break;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate: {
        const auto* touch = static_cast<QTouchEvent*>(event);
        if (touch->points().isEmpty())
            break;
        const int y = static_cast<int>(touch->points().first().globalPosition().y());
        if (event->type() == QEvent::TouchBegin)
            pullBegan(y, true);
        else if (pulling_ && pullFollowsContent_)
            pullMoved(y);
        break;
    }
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        if (pulling_ && pullFollowsContent_)
            pullEnded();
        break;
    case QEvent::Wheel: {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        // Exact pixel deltas are used when the device gives them. Otherwise one notch of 120
        // becomes 120 * 40 / 120 = 40 points, so two notches make the full 80.
        const int points = !wheel->pixelDelta().isNull() ? wheel->pixelDelta().y()
                                                         : wheel->angleDelta().y() * kWheelNotchPoints / kWheelNotch;
        wheelPulled(points);
        break;
    }
    default: break;
    }
    return false;
}

void RefreshControl::pullBegan(int globalY, bool followsContent)
{
    const std::shared_ptr<ui::TableView> table = scrollView_.lock();
    pulling_ = true;
    pullSpent_ = false;
    pullStartY_ = globalY;
    // The offset at the start tells pullMoved how much of a finger's travel goes into scrolling
    // before it counts as a pull.
    pullStartOffset_ = table ? table->contentOffset() : 0;
    pullFollowsContent_ = followsContent;
}

void RefreshControl::pullMoved(int globalY)
{
    // With the rows scrolled by 30, a finger that moves down 50 has pulled 20. A mouse drag of 50
    // from the same place counts as 0, and from the top as 50.
    const int moved = globalY - pullStartY_;
    // A finger scrolls the rows first and pulls only once they are at their top; the mouse
    // does not scroll them, so it pulls only from the top.
    const int past = pullFollowsContent_ ? moved - pullStartOffset_ : (pullStartOffset_ == 0 ? moved : 0);
    if (refreshing_ || pullSpent_)
        return;
    // A move that pulls nothing must not cut short a running animation, as pulledBy would stop it
    // and snap the room shut.
    if (past <= 0 && settling_->state() == QAbstractAnimation::Running)
        return;
    pulledBy(std::max(0, past));
}

void RefreshControl::pullEnded()
{
    pulling_ = false;
    const std::shared_ptr<ui::TableView> table = scrollView_.lock();
    const int inset = table ? table->contentInsetTop() : 0;
    // A release never starts a refresh; it only brings the room to its resting height, 48 points
    // while refreshing and 0 otherwise.
    if (refreshing_) {
        if (inset != kIndicatorHeightPoints)
            settleTo(kIndicatorHeightPoints);
    } else if (inset != 0) {
        settleTo(0);
    }
}

void RefreshControl::wheelPulled(int points)
{
    const std::shared_ptr<ui::TableView> table = scrollView_.lock();
    if (refreshing_ || pulling_ || !table)
        return;
    // Away from the top the wheel is plain scrolling. At the top, a downward scroll matters only
    // if there is a pull to take back.
    if (table->contentOffset() != 0 || (points <= 0 && wheelPull_ == 0)) {
        wheelPull_ = 0;
        return;
    }
    // Turning back shrinks the pull but never below 0, and each step restarts the rest timer.
    wheelPull_ = std::max(0, wheelPull_ + points);
    wheelRest_->start();
    pulledBy(wheelPull_);
}

void RefreshControl::pulledBy(int points)
{
    // A running settle would keep writing its own inset over the one set here.
    settling_->stop();
    // The room grows in proportion and stops at 48: a pull of 40 gives 40 * 48 / 80 = 24 points,
    // and one of 80 or more gives 48.
    setInset(std::min(points, kPullDistancePoints) * kIndicatorHeightPoints / kPullDistancePoints);
    if (RefreshIndicator* shown = indicator())
        shown->setProgress(static_cast<double>(points) / kPullDistancePoints);
    if (points >= kPullDistancePoints)
        beginRefreshingFromPull();
}

void RefreshControl::beginRefreshingFromPull()
{
    refreshing_ = true;
    // A drag still held when the refresh ends must not start another one; it stays spent until the
    // next press or touch. The wheel holds nothing, so its pulls are not marked.
    pullSpent_ = pulling_;
    wheelPull_ = 0;
    wheelRest_->stop();
    setInset(kIndicatorHeightPoints);
    if (RefreshIndicator* shown = indicator()) {
        shown->setProgress(1);
        shown->setSpinning(true);
    }
    spinning_->start();
    // Sent last, with the state and the spinning already set, so an action may call endRefreshing
    // at once and find a refresh to end.
    sendActionsForControlEvents(kControlEventValueChanged);
}

void RefreshControl::settleTo(int inset)
{
    const std::shared_ptr<ui::TableView> table = scrollView_.lock();
    settling_->stop();
    // With no distance to cover there is nothing to animate, but setInset still brings the frame
    // and visibility up to date.
    if (!table || table->contentInsetTop() == inset) {
        setInset(inset);
        return;
    }
    // Starting from the present inset lets a settle that interrupts another go on from where the
    // room stands.
    settling_->setStartValue(table->contentInsetTop());
    settling_->setEndValue(inset);
    settling_->start();
}

void RefreshControl::setInset(int inset)
{
    const std::shared_ptr<ui::TableView> table = scrollView_.lock();
    if (!table)
        return;
    table->setContentInsetTop(inset);
    setFrame(QRect(0, 0, table->scrollArea()->width(), inset));
    setHidden(inset <= 0);
}

RefreshIndicator* RefreshControl::indicator() const
{
    // The cast relies on the constructor, which gives the view a RefreshIndicator as its widget.
    return static_cast<RefreshIndicator*>(widget());
}

} // namespace refresh
