// A rectangle of the screen that draws and takes input: one QWidget, owned by this object,
// with the subviews it holds and at most one superview, which it does not hold.
#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <memory>
#include <vector>

namespace ui {

class GestureRecognizer;
class Window;

class View : public std::enable_shared_from_this<View> {
public:
    // A plain, empty view.
    View();
    // A view over a widget it takes ownership of.
    explicit View(std::unique_ptr<QWidget> widget);
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // The widget, or none once Qt has destroyed it (a widget of an interface file whose
    // parent widget went first).
    QWidget* widget() const { return widget_; }

    // Position in the superview and size, in points.
    QRect frame() const;
    void setFrame(const QRect& frame);
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);

    // Adds the view as the frontmost subview, keeping its frame; a view that has another
    // superview is first taken off it.
    void addSubview(const std::shared_ptr<View>& view);
    void removeFromSuperview();
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    View* superview() const { return superview_; }

    // The window whose hierarchy holds this view, or none while the view is not in one.
    virtual Window* window() const;

    // Whether clicks and touches reach the view and its gesture recognisers (on by default).
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled);

    // The view holds the recogniser, which follows the input the view receives from then on.
    void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return gestureRecognizers_; }

protected:
    // Records a view whose widget already sits inside this view's widget tree (an interface
    // file's widgets, a table's cells inside its viewport), or puts it into host, a widget of
    // this view's tree, without taking it out of any layout.
    void adoptSubview(const std::shared_ptr<View>& view, QWidget* host = nullptr);
    // For views whose widget needs the finished view: gives the view its widget.
    void replaceWidget(std::unique_ptr<QWidget> widget);

private:
    void detachWidget();

    QPointer<QWidget> widget_;
    std::vector<std::shared_ptr<View>> subviews_;
    View* superview_ = nullptr;
    bool hidden_ = false;
    bool userInteractionEnabled_ = true;
    std::vector<std::shared_ptr<GestureRecognizer>> gestureRecognizers_;

    friend class InterfaceFileLoader;
};

} // namespace ui
