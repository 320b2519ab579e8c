// The player's two bars over the picture: the top bar ("Done", elapsed time, progress,
// remaining time, info) and the bottom bar (rewind, play or pause, forward, volume).
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QSlider;
class QToolButton;

namespace player {

inline constexpr int kTopBarHeightPt = 30;
inline constexpr int kBottomBarHeightPt = 44;
// The progress slider counts in these steps of a second, the volume slider in percent.
inline constexpr int kProgressStepsPerSec = 10;

class TopBar : public QWidget {
public:
    explicit TopBar(QWidget* parent = nullptr);

    QPushButton* doneButton;
    QLabel* elapsedLabel;
    QSlider* progressSlider;
    QLabel* remainingLabel;
    QToolButton* infoButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class BottomBar : public QWidget {
public:
    explicit BottomBar(QWidget* parent = nullptr);

    // Shows the pause symbol while playing, else the play symbol.
    void setPlaying(bool playing);

    QToolButton* rewindButton;
    QToolButton* playButton;
    QToolButton* forwardButton;
    QSlider* volumeSlider;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace player
