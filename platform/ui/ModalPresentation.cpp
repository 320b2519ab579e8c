/*
 * Puts the presented controller's view into the presenter's window, slides it in, and later takes
 * it out. Presenting adds the view and disables the widgets beside it, then slides; the did-appear
 * message and the completion wait for the slide to end. Dismissing cancels a running slide,
 * enables those widgets again, slides down and removes the view before calling done. Both
 * directions share the weak host, the animation pointer and the list of covered widgets, which the
 * destructor also clears up.
 */
#include <ui/ModalPresentation.h>

#include <ui/FillingContainer.h>
#include <ui/ViewController.h>
#include <ui/Window.h>

#include <QVariantAnimation>

namespace ui {
namespace {

constexpr int kSlideDurationMs = 300;

} // namespace

ModalPresentation::ModalPresentation(ViewController& presenting, std::shared_ptr<ViewController> presented)
    : presenting_(presenting)
    , presented_(std::move(presented))
{
    presented_->presenting_ = &presenting_;
}

ModalPresentation::~ModalPresentation()
{
    stopAnimation();
    uncoverWindow();
    if (presented_->isViewLoaded() && presented_->view()->superview())
        presented_->view()->removeFromSuperview();
    presented_->presenting_ = nullptr;
}

void ModalPresentation::present(bool animated, std::function<void()> completion)
{
    Window* window = presenting_.isViewLoaded() ? presenting_.view()->window() : nullptr;
    if (!window) {
        if (completion)
            completion();
        return;
    }
    const std::shared_ptr<View> host = window->shared_from_this();
    host_ = host;
    presented_->sendViewWillAppear(animated);
    const std::shared_ptr<View>& view = presented_->view();
    host->addSubview(view);
    auto* container = static_cast<FillingContainer*>(host->widget());
    container->fill(view->widget());
    coverWindow(container);
    view->widget()->setFocus();
    auto finished = [presented = presented_, animated, completion = std::move(completion)] {
        presented->sendViewDidAppear(animated);
        if (completion)
            completion();
    };
    slide(true, animated, std::move(finished));
}

void ModalPresentation::dismiss(bool animated, std::function<void()> done)
{
    // A second call during a dismissal is ignored, and its done does not run.
    if (dismissing_)
        return;
    dismissing_ = true;
    stopAnimation();
    if (host_.expired()) {
        done();
        return;
    }
    presented_->sendViewWillDisappear(animated);
    uncoverWindow();
    auto finished = [this, animated, done = std::move(done)] {
        if (presented_->isViewLoaded())
            presented_->view()->removeFromSuperview();
        host_.reset();
        presented_->sendViewDidDisappear(animated);
        done();
    };
    slide(false, animated, std::move(finished));
}

void ModalPresentation::slide(bool up, bool animated, std::function<void()> finished)
{
    if (!animated) {
        finished();
        return;
    }
    const std::shared_ptr<View> host = host_.lock();
    auto* container = host ? static_cast<FillingContainer*>(host->widget()) : nullptr;
    QWidget* moving = presented_->view()->widget();
    const int height = container ? container->height() : 0;
    if (height <= 0) {
        finished();
        return;
    }
    // Marked first, so that a resize of the container during the slide does not snap the view into
    // its final place.
    container->setAnimating(moving, true);
    moving->setGeometry(container->rect().translated(0, up ? height : 0));
    animation_ = new QVariantAnimation;
    animation_->setDuration(kSlideDurationMs);
    animation_->setEasingCurve(up ? QEasingCurve::OutCubic : QEasingCurve::InCubic);
    // In a window 600 high the offset runs from 600 to 0 on presentation and from 0 to 600 on
    // dismissal.
    animation_->setStartValue(up ? height : 0);
    animation_->setEndValue(up ? 0 : height);
    QObject::connect(animation_, &QVariantAnimation::valueChanged, moving,
        [moving, container](const QVariant& y) { moving->setGeometry(container->rect().translated(0, y.toInt())); });
    QObject::connect(animation_, &QVariantAnimation::finished, animation_,
        [this, moving, container, finished = std::move(finished)] {
            container->setAnimating(moving, false);
            // Deletion is deferred because the animation is still emitting its signal. The pointer
            // is cleared before finished runs, since that may destroy this object, whose
            // destructor would otherwise stop the animation again; nothing here may touch a member
            // after it.
            animation_->deleteLater();
            animation_ = nullptr;
            finished();
        });
    animation_->start();
}

void ModalPresentation::coverWindow(QWidget* container)
{
    QWidget* presentedWidget = presented_->view()->widget();
    for (QObject* child : container->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // Widgets that are already disabled are not recorded, so uncovering does not enable them
        // by mistake.
        if (widget && widget != presentedWidget && widget->isEnabled()) {
            widget->setEnabled(false);
            covered_.emplace_back(widget);
        }
    }
}

void ModalPresentation::uncoverWindow()
{
    for (const QPointer<QWidget>& widget : covered_)
        if (widget)
            widget->setEnabled(true);
    covered_.clear();
}

void ModalPresentation::stopAnimation()
{
    if (!animation_)
        return;
    QVariantAnimation* animation = std::exchange(animation_, nullptr);
    // Disconnected before it is stopped, so that the cancelled slide cannot run its finished
    // callback.
    animation->disconnect();
    animation->stop();
    animation->deleteLater();
    if (const std::shared_ptr<View> host = host_.lock(); host && presented_->isViewLoaded())
        static_cast<FillingContainer*>(host->widget())->setAnimating(presented_->view()->widget(), false);
}

} // namespace ui
