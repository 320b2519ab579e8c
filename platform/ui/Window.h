// The app's window: a top-level view whose whole content is its root view controller's view.
#pragma once

#include <ui/View.h>

#include <memory>

namespace ui {

class ViewController;

class Window : public View {
public:
    // A window over the given rectangle of the screen, in points; not shown yet.
    explicit Window(const QRect& frame);
    ~Window() override;

    Window* window() const override { return const_cast<Window*>(this); }

    const std::shared_ptr<ViewController>& rootViewController() const { return rootViewController_; }
    // Holds the controller and shows its view as the window's whole content.
    void setRootViewController(std::shared_ptr<ViewController> controller);

    // Shows the window, raises it and gives it the keyboard focus.
    void makeKeyAndVisible();
    bool isVisible() const;

private:
    void installRootView();

    std::shared_ptr<ViewController> rootViewController_;
};

} // namespace ui
