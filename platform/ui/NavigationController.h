// A navigation stack: screens pushed on top of a root screen, the top one shown under a bar
// with its title and a back control. Screens that come and go are told they appear and
// disappear while the stack itself is shown.
#pragma once

#include <ui/Container.h>
#include <ui/NavigationBar.h>
#include <ui/ViewController.h>

#include <functional>
#include <memory>
#include <vector>

class QVariantAnimation;

namespace ui {

class NavigationController : public ViewController, public Container {
public:
    explicit NavigationController(std::shared_ptr<ViewController> rootViewController);
    ~NavigationController() override;

    const std::shared_ptr<NavigationBar>& navigationBar() const { return navigationBar_; }

    // Holds the screen and shows it on top, sliding in from the right when animated.
    void pushViewController(std::shared_ptr<ViewController> controller, bool animated);
    // Takes the top screen off (never the root) and gives it to the caller, or none.
    std::shared_ptr<ViewController> popViewControllerAnimated(bool animated);

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return stack_; }
    ViewController* topViewController() const { return stack_.empty() ? nullptr : stack_.back().get(); }

    // The tab of a stack shows its root screen's item.
    std::shared_ptr<TabBarItem> tabBarItem() override;

    ViewController& containerViewController() override { return *this; }
    NavigationController* enclosingNavigationController() override { return this; }
    TabBarController* enclosingTabBarController() override;
    // A screen of the stack changed its title: the bar shows it.
    void childTitleChanged(ViewController& child) override;

protected:
    void loadView() override;
    std::vector<ViewController*> childrenOnShow() const override;

private:
    class StackView;
    void transition(ViewController* from, ViewController* to, bool animated, bool forward);
    void finishTransition();
    void updateBar();

    std::vector<std::shared_ptr<ViewController>> stack_;
    std::shared_ptr<NavigationBar> navigationBar_;
    std::weak_ptr<StackView> stackView_; // the view, while it is loaded
    QVariantAnimation* animation_ = nullptr;
    std::function<void()> completion_;
};

} // namespace ui
