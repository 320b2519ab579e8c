// A widget whose children each fill it, unless they are being moved by an animation: the
// content area of windows, navigation stacks and tab bars.
#pragma once

#include <QWidget>

namespace ui {

class FillingContainer : public QWidget {
public:
    using QWidget::QWidget;

    // A child under way in an animation keeps the geometry the animation gives it.
    void setAnimating(QWidget* child, bool animating);
    void fill(QWidget* child);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    QWidget* animating_ = nullptr;
};

} // namespace ui
