// The player screen's own widget: black, and it tells its owner when its size changes so the
// owner can lay its parts out.
#pragma once

#include <QWidget>

#include <functional>

namespace player {

class PlayerRootWidget : public QWidget {
public:
    PlayerRootWidget()
    {
        setAutoFillBackground(true);
        QPalette black = palette();
        black.setColor(QPalette::Window, Qt::black);
        setPalette(black);
    }

    std::function<void()> onResize;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        if (onResize)
            onResize();
    }
};

} // namespace player
