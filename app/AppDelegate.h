// The application's delegate: builds the two-tab shell when launching has finished, starts
// the usage-report session and initialises the interstitial ads; holds the window and the
// tab bar controller for the life of the process.
#pragma once

#include <ui/Application.h>
#include <ui/TabBarController.h>
#include <ui/Window.h>

#include <memory>

namespace movara {

class AppDelegate : public ui::ApplicationDelegate {
public:
    ~AppDelegate() override;

    // The window over the main screen with the tab shell as its root, shown; then the
    // usage-report session and the interstitial ads. Always true; the options change nothing.
    bool applicationDidFinishLaunchingWithOptions(
        ui::Application& application, const QVariantMap& launchOptions) override;
    // The service follows these by itself; the shell stays as it is.
    void applicationWillResignActive(ui::Application& application) override;
    void applicationDidEnterBackground(ui::Application& application) override;
    void applicationWillEnterForeground(ui::Application& application) override;
    void applicationDidBecomeActive(ui::Application& application) override;
    void applicationWillTerminate(ui::Application& application) override;

    // Each setter holds the new object, then gives up the old one.
    const std::shared_ptr<ui::Window>& window() const { return window_; }
    void setWindow(std::shared_ptr<ui::Window> window);
    const std::shared_ptr<ui::TabBarController>& tabBarController() const { return tabBarController_; }
    void setTabBarController(std::shared_ptr<ui::TabBarController> tabBarController);

private:
    std::shared_ptr<ui::TabBarController> tabBarController_;
    std::shared_ptr<ui::Window> window_;
};

} // namespace movara
