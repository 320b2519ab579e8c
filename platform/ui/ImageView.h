// A view that shows one image, drawn to fit the view in proportion and centred. Like the
// phone's image views it takes no clicks or touches until its user interaction is enabled.
#pragma once

#include <ui/View.h>

#include <memory>

namespace ui {

class Image;

class ImageView : public View {
public:
    explicit ImageView(std::shared_ptr<Image> image = nullptr);

    const std::shared_ptr<Image>& image() const { return image_; }
    void setImage(std::shared_ptr<Image> image);

private:
    class ImageWidget;
    std::shared_ptr<Image> image_;
};

} // namespace ui
