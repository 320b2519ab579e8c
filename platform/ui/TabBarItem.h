// What a screen shows on its tab: a title and an image.
#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace ui {

class Image;

class TabBarItem {
public:
    const QString& title() const { return title_; }
    void setTitle(QString title);
    const std::shared_ptr<Image>& image() const { return image_; }
    void setImage(std::shared_ptr<Image> image);

    // Told whenever the title or the image changes (the tab bar showing the item).
    void setChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }

private:
    QString title_;
    std::shared_ptr<Image> image_;
    std::function<void()> changed_;
};

} // namespace ui
