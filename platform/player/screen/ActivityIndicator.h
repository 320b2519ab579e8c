// The turning wheel shown in the middle of the player while it opens a stream or waits for
// media. It turns only while animating, and is hidden otherwise.
#pragma once

#include <QTimer>
#include <QWidget>

namespace player {

class ActivityIndicator : public QWidget {
public:
    explicit ActivityIndicator(QWidget* parent = nullptr);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return timer_.isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer timer_;
    int step_ = 0;
};

} // namespace player
