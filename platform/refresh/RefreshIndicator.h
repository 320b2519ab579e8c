// The activity indication of the pull-to-refresh control: a ring that fills as the table is
// pulled and spins while refreshing.
#pragma once

#include <QWidget>

namespace refresh {

class RefreshIndicator : public QWidget {
public:
    RefreshIndicator();

    // How far the pull has come towards a refresh, from 0 to 1.
    void setProgress(double progress);
    bool isSpinning() const { return spinning_; }
    void setSpinning(bool spinning);
    // The turn of the spinning ring, in degrees.
    void setAngle(int degrees);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double progress_ = 0;
    bool spinning_ = false;
    int angle_ = 0;
};

} // namespace refresh
