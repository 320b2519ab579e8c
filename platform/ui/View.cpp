/*
 * Keeps a tree of shared views in step with the tree of QWidgets beneath it. A view owns its
 * widget even while that widget has a Qt parent, so each change of superview also moves the
 * widget, and a view that leaves takes its widget out of the parent. The widget pointer turns null
 * when Qt destroys the widget, which is why it is tested before use.
 */
#include <ui/View.h>

#include <ui/GestureRecognizer.h>
#include <ui/Window.h>

#include <algorithm>

namespace ui {

View::View()
    : View(std::make_unique<QWidget>())
{ }

View::View(std::unique_ptr<QWidget> widget)
    : widget_(widget.release())
{ }

View::~View()
{
    for (const std::shared_ptr<GestureRecognizer>& recognizer : gestureRecognizers_)
        recognizer->detach();
    // The subviews' widgets sit inside this view's widget; take them out first so that Qt
    // never destroys a widget that a subview, possibly still shared, owns.
    for (const std::shared_ptr<View>& subview : subviews_) {
        subview->superview_ = nullptr;
        subview->detachWidget();
    }
    delete widget_.data();
}

QRect View::frame() const
{
    return widget_ ? widget_->geometry() : QRect();
}

void View::setFrame(const QRect& frame)
{
    if (widget_)
        widget_->setGeometry(frame);
}

// The wish is stored even when it cannot be applied yet; addSubview and adoptSubview apply it once
// the widget has a parent.
void View::setHidden(bool hidden)
{
    hidden_ = hidden;
    // A widget without a parent would become a window of its own when shown.
    if (widget_ && widget_->parentWidget())
        widget_->setVisible(!hidden);
}

void View::addSubview(const std::shared_ptr<View>& view)
{
    if (!view || view.get() == this)
        return;
    // The argument may refer to the very entry of a subviews list that is erased below, so a share
    // of the view is held until the end.
    const std::shared_ptr<View> keep = view;
    if (view->superview_ && view->superview_ != this)
        view->removeFromSuperview();
    else if (view->superview_ == this)
        subviews_.erase(std::find(subviews_.begin(), subviews_.end(), view));
    view->superview_ = this;
    subviews_.push_back(view);
    if (widget_ && view->widget_) {
        // setParent hides the widget and moves it to the parent's origin, so the frame and
        // visibility are put back afterwards.
        const QRect frame = view->widget_->geometry();
        view->widget_->setParent(widget_);
        view->widget_->setGeometry(frame);
        view->widget_->setVisible(!view->hidden_);
        view->widget_->raise();
    }
}

void View::adoptSubview(const std::shared_ptr<View>& view, QWidget* host)
{
    if (view->superview_ && view->superview_ != this)
        view->removeFromSuperview();
    // Unlike addSubview, a view already held keeps its place in the list, and its widget is moved
    // only when it has a different parent.
    if (view->superview_ != this) {
        view->superview_ = this;
        subviews_.push_back(view);
    }
    if (host && view->widget_ && view->widget_->parentWidget() != host) {
        view->widget_->setParent(host);
        view->widget_->setVisible(!view->hidden_);
    }
}

void View::replaceWidget(std::unique_ptr<QWidget> widget)
{
    delete widget_.data();
    widget_ = widget.release();
}

void View::removeFromSuperview()
{
    View* superview = superview_;
    if (!superview)
        return;
    // The superview's list may hold the last share, and the erase below would then destroy this
    // view while it is still running.
    const std::shared_ptr<View> keep = shared_from_this();
    superview_ = nullptr;
    detachWidget();
    auto& siblings = superview->subviews_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), keep), siblings.end());
}

void View::setUserInteractionEnabled(bool enabled)
{
    userInteractionEnabled_ = enabled;
    if (widget_)
        widget_->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer)
{
    // A recogniser follows one view at a time, so one that already has a view is ignored.
    if (!recognizer || recognizer->view() || !widget_)
        return;
    gestureRecognizers_.push_back(recognizer);
    recognizer->attach(*this);
}

Window* View::window() const
{
    // The question climbs the superviews; a topmost view that does not override this answers null.
    return superview_ ? superview_->window() : nullptr;
}

void View::detachWidget()
{
    if (widget_ && widget_->parentWidget()) {
        const QRect frame = widget_->geometry();
        widget_->setParent(nullptr);
        widget_->setGeometry(frame);
    }
}

} // namespace ui
