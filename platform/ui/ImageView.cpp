/*
 * Backs a view with a private widget that reads the view's current image whenever it paints or
 * reports its preferred size.
 */
#include <ui/ImageView.h>

#include <ui/Image.h>

#include <QPainter>

namespace ui {

class ImageView::ImageWidget : public QWidget {
public:
    explicit ImageWidget(ImageView& view)
        : view_(view)
    { }

    QSize sizeHint() const override { return view_.image_ ? view_.image_->size() : QSize(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!view_.image_ || width() <= 0 || height() <= 0)
            return;
        // The image comes drawn in proportion and centred in the whole size.
        QPainter painter(this);
        painter.drawPixmap(0, 0, view_.image_->pixmap(size(), devicePixelRatioF()));
    }

private:
    ImageView& view_;
};

ImageView::ImageView(std::shared_ptr<Image> image)
    : View(std::unique_ptr<QWidget>())
    , image_(std::move(image))
{
    // The widget needs a reference to this view, so the base starts without one and receives it
    // here.
    replaceWidget(std::make_unique<ImageWidget>(*this));
    setUserInteractionEnabled(false);
}

void ImageView::setImage(std::shared_ptr<Image> image)
{
    image_ = std::move(image);
    if (widget()) {
        // The size hint follows the image, so layouts must ask for it again.
        widget()->updateGeometry();
        widget()->update();
    }
}

} // namespace ui
