// The tab shell: a bar of tabs at the bottom, each with its screen's image above its title,
// and the selected tab's screen above it. The first tab is selected at start; switching tells
// the screens that come and go.
#pragma once

#include <ui/Container.h>
#include <ui/ViewController.h>

#include <memory>
#include <vector>

class QToolButton;

namespace ui {

class TabBarController : public ViewController, public Container {
public:
    TabBarController();
    ~TabBarController() override;

    // One tab for each screen, in order; the controller holds them.
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers);
    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return tabs_; }

    int selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(int index);
    ViewController* selectedViewController() const;

    // The control of a tab, or none (what a click or a tap reaches).
    QToolButton* tabButton(int index) const;

    ViewController& containerViewController() override { return *this; }
    NavigationController* enclosingNavigationController() override;
    TabBarController* enclosingTabBarController() override { return this; }
    // A tab follows its screen's title through the screen's tab bar item.
    void childTitleChanged(ViewController&) override { }

protected:
    void loadView() override;
    std::vector<ViewController*> childrenOnShow() const override;

private:
    class ShellView;
    void rebuildTabs();
    void refreshTab(int index);

    std::vector<std::shared_ptr<ViewController>> tabs_;
    int selectedIndex_ = -1;
    std::weak_ptr<ShellView> shellView_; // the view, while it is loaded
};

} // namespace ui
