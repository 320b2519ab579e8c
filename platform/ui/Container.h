// What a screen that holds other screens offers the screens it holds: they reach the
// navigation stack and the tab bar around them through it, and tell it of their title, so
// that calls go from a screen to its container and never the other way by casting.
#pragma once

namespace ui {

class NavigationController;
class TabBarController;
class ViewController;

class Container {
public:
    virtual ~Container() = default;

    // The container as a screen of its own.
    virtual ViewController& containerViewController() = 0;
    // The nearest navigation stack / tab bar controller, this container included, or none.
    virtual NavigationController* enclosingNavigationController() = 0;
    virtual TabBarController* enclosingTabBarController() = 0;
    // A screen it holds changed its title.
    virtual void childTitleChanged(ViewController& child) = 0;
};

} // namespace ui
