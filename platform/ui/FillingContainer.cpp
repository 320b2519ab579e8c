/*
 * Sets child widgets to the container's whole rectangle when it resizes or gains one, except the
 * single child currently marked as animating.
 */
#include <ui/FillingContainer.h>

#include <QChildEvent>

namespace ui {

void FillingContainer::setAnimating(QWidget* child, bool animating)
{
    if (animating) {
        animating_ = child;
    } else if (animating_ == child) {
        // Cleared before the call to fill, which skips the animating child.
        animating_ = nullptr;
        fill(child);
    }
}

void FillingContainer::fill(QWidget* child)
{
    if (child && child->parentWidget() == this && child != animating_)
        child->setGeometry(rect());
}

void FillingContainer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    for (QObject* object : children())
        if (object->isWidgetType())
            fill(static_cast<QWidget*>(object));
}

void FillingContainer::childEvent(QChildEvent* event)
{
    QWidget::childEvent(event);
    // A child that leaves in mid-animation must not stay behind as a stale pointer.
    if (event->type() == QEvent::ChildRemoved && event->child() == animating_)
        animating_ = nullptr;
    if (event->type() == QEvent::ChildAdded && event->child()->isWidgetType())
        fill(static_cast<QWidget*>(event->child()));
}

} // namespace ui
