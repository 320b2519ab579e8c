/*
 * Wires the application together at launch and holds the result. The two screens are created first
 * and placed in a tab bar controller, which becomes the window's root. The ad service starts only
 * after the window is shown, because the interstitials are given that root controller. The other
 * life-cycle callbacks are empty.
 */
#include <app/AppDelegate.h>

#include <app/AboutController.h>
#include <app/ChannelListController.h>

#include <ads/AdService.h>

#include <movara/BuildSettings.h>

#include <ui/NavigationController.h>
#include <ui/Screen.h>

namespace movara {

AppDelegate::~AppDelegate()
{
    // The window goes before the controller it has as root, the same order in which the members
    // would be destroyed anyway.
    window_.reset();
    tabBarController_.reset();
}

bool AppDelegate::applicationDidFinishLaunchingWithOptions(ui::Application&, const QVariantMap&)
{
    setWindow(std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds()));
    auto channelList = std::make_shared<ChannelListController>(QStringLiteral("ChannelListController"), std::nullopt);
    auto about = std::make_shared<AboutController>(QStringLiteral("AboutController"), std::nullopt);
    // Only the channel list sits in a navigation stack: the player is pushed onto it.
    auto navigation = std::make_shared<ui::NavigationController>(channelList);
    navigation->navigationBar()->setBarStyle(ui::BarStyle::Black);
    setTabBarController(std::make_shared<ui::TabBarController>());
    // The navigation controller, not the bare channel list, goes in as the first tab.
    tabBarController()->setViewControllers({navigation, about});
    window()->setRootViewController(tabBarController());
    window()->makeKeyAndVisible();

    ads::AdService& service = ads::currentAdService();
    // The size is passed along with the data, so the conversion does not rely on a terminating
    // zero.
    service.startSession(
        QString::fromUtf8(settings::kAnalyticsKey.data(), static_cast<qsizetype>(settings::kAnalyticsKey.size())));
    service.initializeInterstitials(window()->rootViewController());
    return true;
}

void AppDelegate::applicationWillResignActive(ui::Application&)
{ }

void AppDelegate::applicationDidEnterBackground(ui::Application&)
{ }

void AppDelegate::applicationWillEnterForeground(ui::Application&)
{ }

void AppDelegate::applicationDidBecomeActive(ui::Application&)
{ }

void AppDelegate::applicationWillTerminate(ui::Application&)
{ }

void AppDelegate::setWindow(std::shared_ptr<ui::Window> window)
{
    window_ = std::move(window);
}

void AppDelegate::setTabBarController(std::shared_ptr<ui::TabBarController> tabBarController)
{
    tabBarController_ = std::move(tabBarController);
}

} // namespace movara
