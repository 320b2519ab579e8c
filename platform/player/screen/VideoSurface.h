// The picture of the player: the engine's latest converted image painted as it is (a QImage
// over the engine's buffer), fitted whole into the widget with black bars or filling it and
// cropped. It also turns the mouse into the player's gestures: a tap, a double tap and a
// horizontal pan.
#pragma once

#include <player/engine/VideoImage.h>

#include <QImage>
#include <QPoint>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace player {

enum class VideoScaling {
    Fit, // the whole picture, letterboxed
    Fill, // the whole widget, the picture cropped
};

class VideoSurface : public QWidget {
public:
    explicit VideoSurface(QWidget* parent = nullptr);

    // Keeps the picture for painting, letting the one before go.
    void setPicture(std::shared_ptr<const VideoImage> picture);
    const std::shared_ptr<const VideoImage>& picture() const { return picture_; }

    // The width over height the stream is meant to be shown at; 0 takes the pictures' own.
    void setDisplayAspectRatio(double ratio);
    VideoScaling scaling() const { return scaling_; }
    void setScaling(VideoScaling scaling);

    // Where the picture lies in the widget, in points (beyond its edges when filling).
    QRect pictureRect() const;
    // The size, in pixels, pictures should be converted to for that rectangle.
    QSize pictureSizePx() const;

    // Gestures. A tap is told once the double-click interval has passed without a second one.
    std::function<void()> onTap;
    std::function<void()> onDoubleTap;
    // A horizontal drag, as a fraction of the widget's width (negative to the left).
    std::function<void(double)> onPan;
    // The picture size wanted changed (resize, scaling or aspect).
    std::function<void(QSize)> onPictureSizeChanged;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    double aspectRatio() const;
    void pictureSizeMayHaveChanged();

    std::shared_ptr<const VideoImage> picture_;
    double displayAspectRatio_ = 0;
    VideoScaling scaling_ = VideoScaling::Fit;
    QSize lastPictureSizePx_;

    QPoint pressPos_;
    bool pressed_ = false;
    bool panning_ = false;
    bool secondClick_ = false;
    QTimer tapTimer_;
};

} // namespace player
