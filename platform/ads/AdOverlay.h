// An ad shown over a whole window: the image, scaled to fit on a dark backdrop, and a close
// control. Interstitials and a banner's click-through both use it. It lives as a child of the
// window's widget, following its size, and deletes itself when closed.
#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

class QToolButton;

namespace ads {

class AdOverlay : public QWidget {
    Q_OBJECT
public:
    // Shows the overlay over the host, on top of its other children. onClicked runs for a
    // click on the image; onClosed when the close control or close() ends it.
    AdOverlay(QWidget* host, QImage image, std::function<void()> onClicked, std::function<void()> onClosed);
    ~AdOverlay() override;

    // The close control, as a user would press it.
    QToolButton* closeButton() const { return closeButton_; }
    // Ends the overlay as the close control does (with onClosed).
    void closeAd();
    // Takes the overlay away without telling anyone.
    void dismiss();

    // The rectangle the image is drawn in.
    QRect imageRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QImage image_;
    std::function<void()> onClicked_;
    std::function<void()> onClosed_;
    QToolButton* closeButton_;
};

} // namespace ads
