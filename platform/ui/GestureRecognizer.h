// Gesture recognisers: put on a view, they follow the clicks and touches the view receives
// and send their action to their target when their gesture is made. The target is not held.
#pragma once

#include <QObject>
#include <QPointF>

#include <functional>
#include <memory>

namespace ui {

class View;

class GestureRecognizer {
public:
    virtual ~GestureRecognizer();
    GestureRecognizer(const GestureRecognizer&) = delete;
    GestureRecognizer& operator=(const GestureRecognizer&) = delete;

    // The view that holds the recogniser, or none.
    View* view() const { return view_; }

protected:
    // An action on a target that may be gone by the time the gesture is made.
    template <class Target>
    GestureRecognizer(const std::shared_ptr<Target>& target, void (Target::*action)())
        : action_([weakTarget = std::weak_ptr<Target>(target), action] {
            if (const std::shared_ptr<Target> live = weakTarget.lock())
                ((*live).*action)();
        })
    { }

    // The view's widget sends its input here while it is held; true takes the event.
    virtual bool handleEvent(QEvent* event) = 0;
    void sendAction() const { action_(); }

private:
    friend class View;
    class Filter;
    void attach(View& view);
    void detach();

    std::function<void()> action_;
    View* view_ = nullptr;
    std::unique_ptr<QObject> filter_;
};

// One tap: a press and a release of the left button (or a finger) that hardly moves between
// them, on a view whose user interaction is enabled.
class TapGestureRecognizer : public GestureRecognizer {
public:
    template <class Target>
    TapGestureRecognizer(const std::shared_ptr<Target>& target, void (Target::*action)())
        : GestureRecognizer(target, action)
    { }

protected:
    bool handleEvent(QEvent* event) override;

private:
    bool pressed_ = false;
    QPointF pressedAt_;
};

} // namespace ui
