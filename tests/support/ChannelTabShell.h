// The channel tab as the app shows it, for the screen tests: the list screen at the bottom of
// a black-barred navigation stack, in the first of two tabs, in a window of a phone's size.
#pragma once

#include <app/ChannelListController.h>

#include <ui/Label.h>
#include <ui/NavigationController.h>
#include <ui/TabBarController.h>
#include <ui/Window.h>

#include <QString>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace testsupport {

class ChannelTabShell {
public:
    ChannelTabShell() { buildShell(); }

    // A new screen in a new shell, in place of the ones held; the window is not shown yet.
    void buildShell()
    {
        screen = std::make_shared<movara::ChannelListController>(QStringLiteral("ChannelListController"), std::nullopt);
        navigation = std::make_shared<ui::NavigationController>(screen);
        navigation->navigationBar()->setBarStyle(ui::BarStyle::Black);
        other = std::make_shared<ui::ViewController>();
        other->setTitle(QStringLiteral("info"));
        tabs = std::make_shared<ui::TabBarController>();
        tabs->setViewControllers({navigation, other});
        window = std::make_shared<ui::Window>(QRect(0, 0, 390, 700));
        window->setRootViewController(tabs);
    }

    std::shared_ptr<ui::TableView> table() const { return screen->tableViewChannelList(); }

    // The texts of the rows shown, from the top.
    std::vector<QString> shownNames() const
    {
        std::vector<std::pair<int, QString>> rows;
        for (const auto& cell : table()->visibleCells())
            rows.emplace_back(cell->frame().y(), cell->textLabel()->text());
        std::sort(rows.begin(), rows.end());
        std::vector<QString> names;
        for (const auto& [y, name] : rows)
            names.push_back(name);
        return names;
    }

    std::shared_ptr<movara::ChannelListController> screen;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::ViewController> other;
    std::shared_ptr<ui::TabBarController> tabs;
    std::shared_ptr<ui::Window> window;
};

} // namespace testsupport
