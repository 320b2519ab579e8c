#include <ui/TabBarController.h>

#include <ui/Appearance.h>
#include <ui/FillingContainer.h>
#include <ui/Image.h>
#include <ui/TabBarItem.h>

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace ui {
namespace {

// The bar itself: a light surface with a hairline along its top edge.
class TabBarWidget : public QWidget {
public:
    TabBarWidget() { setFixedHeight(appearance::kTabBarHeight); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), appearance::kBarDefault);
        painter.fillRect(QRect(0, 0, width(), 1), appearance::kSeparator);
    }
};

QIcon tabIcon(const std::shared_ptr<Image>& image, qreal devicePixelRatio)
{
    QIcon icon;
    if (!image)
        return icon;
    const QSize size(appearance::kTabImageSize, appearance::kTabImageSize);
    icon.addPixmap(image->pixmap(size, devicePixelRatio, appearance::kSecondaryText), QIcon::Normal, QIcon::Off);
    icon.addPixmap(image->pixmap(size, devicePixelRatio, appearance::kAccent), QIcon::Normal, QIcon::On);
    return icon;
}

} // namespace

// The shell's view: the selected screen's view above the tab bar.
class TabBarController::ShellView : public View {
public:
    ShellView()
    {
        auto* layout = new QVBoxLayout(widget());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        content_ = new FillingContainer(widget());
        layout->addWidget(content_, 1);
        bar_ = new TabBarWidget;
        bar_->setObjectName(QStringLiteral("tabBar"));
        barLayout_ = new QHBoxLayout(bar_);
        barLayout_->setContentsMargins(0, 1, 0, 0);
        barLayout_->setSpacing(0);
        layout->addWidget(bar_);
        group_ = new QButtonGroup(bar_);
        group_->setExclusive(true);
    }

    void show(const std::shared_ptr<View>& view)
    {
        adoptSubview(view, content_);
        content_->fill(view->widget());
    }

    QToolButton* addTab()
    {
        auto* button = new QToolButton(bar_);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setFont(appearance::tabFont());
        button->setIconSize(QSize(appearance::kTabImageSize, appearance::kTabImageSize));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; color: %1; }"
                                             "QToolButton:checked { color: %2; }")
                                  .arg(appearance::kSecondaryText.name(), appearance::kAccent.name()));
        barLayout_->addWidget(button);
        group_->addButton(button, static_cast<int>(buttons_.size()));
        buttons_.push_back(button);
        return button;
    }

    void clearTabs()
    {
        for (QToolButton* button : buttons_)
            delete button;
        buttons_.clear();
    }

    QToolButton* button(int index) const
    {
        return index >= 0 && index < static_cast<int>(buttons_.size()) ? buttons_[index] : nullptr;
    }

private:
    FillingContainer* content_;
    QWidget* bar_;
    QHBoxLayout* barLayout_;
    QButtonGroup* group_;
    std::vector<QToolButton*> buttons_;
};

TabBarController::TabBarController() = default;

TabBarController::~TabBarController()
{
    for (const std::shared_ptr<ViewController>& tab : tabs_) {
        tab->tabBarItem()->setChangeHandler(nullptr);
        setContainer(*tab, nullptr);
    }
}

void TabBarController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers)
{
    const bool shown = isViewShown();
    ViewController* previous = selectedViewController();
    if (previous)
        previous->takeViewOff(shown);
    for (const std::shared_ptr<ViewController>& tab : tabs_) {
        tab->tabBarItem()->setChangeHandler(nullptr);
        setContainer(*tab, nullptr);
    }

    tabs_ = std::move(controllers);
    for (int index = 0; index < static_cast<int>(tabs_.size()); ++index) {
        setContainer(*tabs_[index], this);
        tabs_[index]->tabBarItem()->setChangeHandler([this, index] { refreshTab(index); });
    }
    selectedIndex_ = tabs_.empty() ? -1 : 0;
    rebuildTabs();
    if (ViewController* selected = selectedViewController()) {
        if (shown)
            selected->sendViewWillAppear(false);
        if (const std::shared_ptr<ShellView> shell = shellView_.lock())
            shell->show(selected->view());
        if (shown)
            selected->sendViewDidAppear(false);
    }
}

void TabBarController::setSelectedIndex(int index)
{
    if (index < 0 || index >= static_cast<int>(tabs_.size()) || index == selectedIndex_)
        return;
    const bool shown = isViewShown();
    ViewController* previous = selectedViewController();
    ViewController* next = tabs_[index].get();
    if (shown) {
        previous->sendViewWillDisappear(false);
        next->sendViewWillAppear(false);
    }
    selectedIndex_ = index;
    if (const std::shared_ptr<ShellView> shell = shellView_.lock()) {
        if (previous->isViewLoaded())
            previous->view()->removeFromSuperview();
        shell->show(next->view());
        if (QToolButton* button = shell->button(index))
            button->setChecked(true);
    }
    if (shown) {
        previous->sendViewDidDisappear(false);
        next->sendViewDidAppear(false);
    }
}

NavigationController* TabBarController::enclosingNavigationController()
{
    return container() ? container()->enclosingNavigationController() : nullptr;
}

ViewController* TabBarController::selectedViewController() const
{
    return selectedIndex_ >= 0 ? tabs_[selectedIndex_].get() : nullptr;
}

QToolButton* TabBarController::tabButton(int index) const
{
    const std::shared_ptr<ShellView> shell = shellView_.lock();
    return shell ? shell->button(index) : nullptr;
}

void TabBarController::loadView()
{
    auto shell = std::make_shared<ShellView>();
    shellView_ = shell;
    setView(shell);
    rebuildTabs();
    if (ViewController* selected = selectedViewController())
        shell->show(selected->view());
}

std::vector<ViewController*> TabBarController::childrenOnShow() const
{
    if (ViewController* selected = selectedViewController())
        return {selected};
    return {};
}

void TabBarController::rebuildTabs()
{
    const std::shared_ptr<ShellView> shell = shellView_.lock();
    if (!shell)
        return;
    shell->clearTabs();
    for (int index = 0; index < static_cast<int>(tabs_.size()); ++index) {
        QToolButton* button = shell->addTab();
        QObject::connect(button, &QToolButton::clicked, button, [this, index] { setSelectedIndex(index); });
        refreshTab(index);
    }
    if (QToolButton* button = shell->button(selectedIndex_))
        button->setChecked(true);
}

void TabBarController::refreshTab(int index)
{
    const std::shared_ptr<ShellView> shell = shellView_.lock();
    QToolButton* button = shell ? shell->button(index) : nullptr;
    if (!button)
        return;
    const std::shared_ptr<TabBarItem> item = tabs_[index]->tabBarItem();
    button->setText(item->title());
    button->setIcon(tabIcon(item->image(), button->devicePixelRatioF()));
}

} // namespace ui
