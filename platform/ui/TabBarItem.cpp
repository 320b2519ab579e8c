#include <ui/TabBarItem.h>

#include <ui/Image.h>

namespace ui {

void TabBarItem::setTitle(QString title)
{
    title_ = std::move(title);
    if (changed_)
        changed_();
}

void TabBarItem::setImage(std::shared_ptr<Image> image)
{
    image_ = std::move(image);
    if (changed_)
        changed_();
}

} // namespace ui
