/*
 * Puts the root controller's view into a top-level widget and sends the appearance calls around
 * each change. The will-appear call precedes installing the view and the did-appear call follows
 * it, both when the window is shown and when the root is replaced.
 */
#include <ui/Window.h>

#include <ui/FillingContainer.h>
#include <ui/ViewController.h>

namespace ui {

Window::Window(const QRect& frame)
    : View(std::make_unique<FillingContainer>())
{
    widget()->setGeometry(frame);
}

Window::~Window() = default;

void Window::setRootViewController(std::shared_ptr<ViewController> controller)
{
    if (controller == rootViewController_)
        return;
    const bool shown = isVisible();
    // The local keeps the old screen alive through its disappear calls; a hidden window sends
    // none.
    std::shared_ptr<ViewController> previous = std::move(rootViewController_);
    if (previous)
        previous->takeViewOff(shown);
    rootViewController_ = std::move(controller);
    if (rootViewController_ && shown) {
        rootViewController_->sendViewWillAppear(false);
        installRootView();
        rootViewController_->sendViewDidAppear(false);
    }
}

void Window::makeKeyAndVisible()
{
    // Returning here keeps a visible screen from being told twice that it appears.
    if (isVisible())
        return;
    if (rootViewController_)
        rootViewController_->sendViewWillAppear(false);
    installRootView();
    widget()->show();
    widget()->raise();
    widget()->activateWindow();
    if (rootViewController_)
        rootViewController_->sendViewDidAppear(false);
}

bool Window::isVisible() const
{
    return widget() && widget()->isVisible();
}

void Window::installRootView()
{
    if (!rootViewController_)
        return;
    const std::shared_ptr<View>& root = rootViewController_->view();
    addSubview(root);
    // The cast holds because the constructor always makes the widget a FillingContainer.
    static_cast<FillingContainer*>(widget())->fill(root->widget());
}

} // namespace ui
