/*
 * Routes the events of a view's widget to a recogniser through a Qt event filter, and turns a left
 * press and release into an action. Attaching installs the filter, which offers the widget's
 * events to handleEvent and stops those it accepts; detaching takes it off again. The tap
 * recogniser keeps the press position between the two events so that the release can be measured
 * against it.
 */
#include <ui/GestureRecognizer.h>

#include <ui/View.h>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

namespace ui {

// Passes the events of the view's widget to the recogniser.
class GestureRecognizer::Filter : public QObject {
public:
    explicit Filter(GestureRecognizer& recognizer)
        : recognizer_(recognizer)
    { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (recognizer_.view_ && watched == recognizer_.view_->widget() && recognizer_.handleEvent(event))
            return true;
        return QObject::eventFilter(watched, event);
    }

private:
    GestureRecognizer& recognizer_;
};

GestureRecognizer::~GestureRecognizer()
{
    detach();
}

void GestureRecognizer::attach(View& view)
{
    view_ = &view;
    filter_ = std::make_unique<Filter>(*this);
    view.widget()->installEventFilter(filter_.get());
}

void GestureRecognizer::detach()
{
    // The filter can be taken off only while the view still has its widget.
    if (view_ && view_->widget() && filter_)
        view_->widget()->removeEventFilter(filter_.get());
    filter_.reset();
    view_ = nullptr;
}

bool TapGestureRecognizer::handleEvent(QEvent* event)
{
    if (!view() || !view()->isUserInteractionEnabled())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        pressed_ = true;
        pressedAt_ = mouse->position();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !pressed_)
            return false;
        pressed_ = false;
        // Manhattan length adds both axes: a move of 3 across and 4 down counts as 7, not 5.
        const qreal moved = (mouse->position() - pressedAt_).manhattanLength();
        if (moved <= QGuiApplication::styleHints()->startDragDistance())
            sendAction();
        return true;
    }
    default: return false;
    }
}

} // namespace ui
