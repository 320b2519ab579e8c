/*
 * Checks how ChannelListController feeds its table, how long it holds what it is given, and how
 * its view comes and goes. The plain tests work on a bare screen from newScreen, whose view is not
 * loaded, and look at start values and reference counts. The ChannelTab tests put a list into the
 * screen of the shared shell, call show, and then read the table's rows and cells. The list goes
 * in before show wherever the first load should already see rows; a list replaced later is
 * followed by reloadData before the rows are checked. Some tests also write screenshots to the
 * artifact directory.
 */
#include <app/ChannelListController.h>
#include <app/StandardAlert.h>
#include <support/ChannelTabShell.h>
#include <support/FixedNetworkStatus.h>
#include <support/Screens.h>

#include <ui/Application.h>
#include <ui/Image.h>
#include <ui/Label.h>
#include <ui/NavigationController.h>
#include <ui/TabBarController.h>
#include <ui/TabBarItem.h>
#include <ui/Window.h>

#include <QAbstractScrollArea>
#include <QDialog>
#include <QDir>
#include <QScrollBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <set>

namespace {

using movara::Channel;
using movara::ChannelList;
using movara::ChannelListController;
using testsupport::settle;

// Builds a new list on each call, with names counted from 0: channelsNamed(2, "Other ") gives
// "Other 0" and "Other 1", and a count of 0 gives an empty list, not null. The caller is the sole
// owner of the result, which the reference count tests depend on when they expect exactly 2 after
// one setter call.
std::shared_ptr<ChannelList> channelsNamed(int count, const std::string& prefix = "Channel ")
{
    auto list = std::make_shared<ChannelList>();
    for (int i = 0; i < count; ++i) {
        auto channel = std::make_shared<Channel>();
        channel->setChannelName(prefix + std::to_string(i));
        channel->setChannelUrl("http://streams.example/" + std::to_string(i) + ".m3u8");
        list->push_back(channel);
    }
    return list;
}

// Makes a screen outside any window or tab bar, owned by the caller alone, so that resetting the
// returned pointer destroys it. The ChannelTab tests use the shell's own screen instead.
std::shared_ptr<ChannelListController> newScreen()
{
    return std::make_shared<ChannelListController>(QStringLiteral("ChannelListController"), std::nullopt);
}

// The channel tab as the app shows it, in a shown window. Without internet, so that the view
// load leaves the list that the test sets; the alert it shows is closed.
class ChannelTab : public testing::Test, protected testsupport::ChannelTabShell {
protected:
    void TearDown() override { testsupport::closeAllAlerts(); }

    // The alerts are closed after the settle, once the load has had its chance to show one, so
    // that a test starts with the list uncovered.
    void show()
    {
        window->makeKeyAndVisible();
        settle();
        testsupport::closeAllAlerts();
    }

    // As a member of the derived class this is built after the shell and destroyed before it. That
    // is early enough because the view first loads in show or in the test body, not while the
    // shell is built.
    testsupport::FixedNetworkStatus network{reachability::NetworkStatus::NotReachable};
};

TEST(ChannelListControllerTest, ANewScreenHasItsTitleAndTabImageAndNoList)
{
    const auto screen = newScreen();
    EXPECT_EQ(screen->title(), QStringLiteral("Channels"));
    EXPECT_EQ(screen->tabBarItem()->title(), QStringLiteral("Channels"));
    ASSERT_NE(screen->tabBarItem()->image(), nullptr);
    EXPECT_FALSE(screen->tabBarItem()->image()->size().isEmpty());
    EXPECT_EQ(screen->counter, 0);
    EXPECT_EQ(screen->channels(), nullptr);
    EXPECT_EQ(screen->bannerView(), nullptr);
    EXPECT_EQ(screen->tableViewChannelList(), nullptr);
    EXPECT_FALSE(screen->isViewLoaded());

    // The row questions are put to the screen directly, with a table that is not its own. A null
    // list has to count as 0 rows in 1 section, without being read.
    ui::TableView anyTable;
    EXPECT_EQ(screen->numberOfSectionsInTableView(anyTable), 1);
    EXPECT_EQ(screen->tableViewNumberOfRowsInSection(anyTable, 0), 0);
}

TEST(ChannelListControllerTest, WithoutTheTowerImageTheTabHasNoImageButKeepsItsTitle)
{
    const QDir empty(QDir::tempPath());
    // Has to be in place before newScreen, because the tab image is set by the time the
    // constructor returns, as the test above shows. With no bundle at this path the image lookup
    // finds nothing, and the title must not depend on it.
    foundation::ScopedMainBundle bundle(
        foundation::Bundle(empty.filePath(QStringLiteral("no-such-bundle")).toStdString()));
    const auto screen = newScreen();
    EXPECT_EQ(screen->tabBarItem()->image(), nullptr);
    EXPECT_EQ(screen->tabBarItem()->title(), QStringLiteral("Channels"));
}

TEST_F(ChannelTab, LoadingTheViewConnectsTheTableWithTheScreenServingIt)
{
    show();
    ASSERT_TRUE(screen->isViewLoaded());
    ASSERT_NE(table(), nullptr);
    // The casts matter because the screen serves the table through two base classes: each base may
    // lie at its own address inside the object, so the pointers are compared as the base type the
    // table hands back.
    EXPECT_EQ(table()->dataSource().get(), static_cast<ui::TableViewDataSource*>(screen.get()));
    EXPECT_EQ(table()->delegate().get(), static_cast<ui::TableViewDelegate*>(screen.get()));
    EXPECT_EQ(table()->numberOfSections(), 1);
    EXPECT_EQ(table()->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(table()->visibleCells().empty());
    // No list: the table never asked for a cell, so nothing was registered either.
    EXPECT_FALSE(table()->hasRegisteredClass(ChannelListController::kCellIdentifier));
}

TEST_F(ChannelTab, EachChannelIsARowShowingItsNameWithTheChevron)
{
    struct Case {
        int count;
    };
    // The passes share one screen and one window, so each count also tests the change from the one
    // before. 0 goes first to show the table empty, and 12 gives more rows than a low viewport can
    // hold.
    for (const Case c : {Case{0}, Case{1}, Case{3}, Case{12}}) {
        SCOPED_TRACE(c.count);
        screen->setChannels(channelsNamed(c.count));
        // Only the first pass shows the window. Later passes have a loaded view already and rely
        // on the reloadData below to pick up the new list.
        if (!window->isVisible())
            show();
        table()->reloadData();
        settle();
        EXPECT_EQ(table()->numberOfRowsInSection(0), c.count);
        // Rounds the viewport height up to whole rows of 44, so that a row cut off at the bottom
        // counts as shown. A height of 440 gives 439 / 44 + 1 = 10 rows, 441 gives 440 / 44 + 1 =
        // 11. With fewer channels than that, the count itself is the limit.
        const int shownRows = std::min(c.count, (table()->viewport()->height() - 1) / 44 + 1);
        const std::vector<QString> names = shownNames();
        // An ASSERT, not an EXPECT, because the loop below indexes names up to shownRows and would
        // read past the end of a shorter vector.
        ASSERT_EQ(static_cast<int>(names.size()), shownRows);
        for (int row = 0; row < shownRows; ++row) {
            EXPECT_EQ(names[row], QStringLiteral("Channel %1").arg(row));
            const auto cell = table()->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0));
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->accessoryType(), ui::TableViewCellAccessoryType::DisclosureIndicator);
            EXPECT_EQ(cell->reuseIdentifier(), ChannelListController::kCellIdentifier);
            EXPECT_EQ(cell->frame().height(), 44);
        }
    }
}

TEST_F(ChannelTab, AChannelWithoutANameIsARowWithoutTextStillWithTheChevron)
{
    // Only row 0 loses its name. The row must still exist and keep its accessory, so a missing
    // name may neither drop the row nor stop the rest of the cell from being set up.
    auto list = channelsNamed(2);
    (*list)[0]->setChannelName(std::nullopt);
    screen->setChannels(list);
    show();
    const auto cell = table()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0));
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->textLabel()->text().isEmpty());
    EXPECT_EQ(cell->accessoryType(), ui::TableViewCellAccessoryType::DisclosureIndicator);
}

TEST_F(ChannelTab, ScrollingAThousandRowsReusesCellsAndEveryRowShowsItsOwnName)
{
    screen->setChannels(channelsNamed(1000));
    show();
    // The number of cells on screen at offset 0 is the yardstick for the reuse check at the end,
    // where the number of distinct cells may exceed it by 2 at most, however many of the 1000 rows
    // went by.
    const int visible = static_cast<int>(table()->visibleCells().size());
    ASSERT_GT(visible, 5);

    std::set<ui::TableViewCell*> cellsSeen;
    std::vector<std::shared_ptr<ui::TableViewCell>> keepAlive; // so that no address is reused
    QScrollBar* bar = table()->scrollArea()->verticalScrollBar();
    // Steps of 17 share no factor with the row height of 44, so the edge of the viewport cuts rows
    // at ever different places. The last offset is clamped to the maximum, which then ends the
    // loop: with a maximum of 40 the offsets would be 0, 17, 34 and 40.
    for (int step = 0, offset = 0; offset < bar->maximum(); ++step) {
        offset = std::min(step * 17, bar->maximum());
        bar->setValue(offset);
        for (const auto& cell : table()->visibleCells()) {
            if (cellsSeen.insert(cell.get()).second)
                keepAlive.push_back(cell);
            const QRect frame = cell->frame();
            // Cell frames are relative to the viewport, so adding the offset gives the position in
            // the whole list. At offset 51 row 1 begins at y = -7, and (-7 + 51) / 44 = 1; row 2
            // begins at 37, and (37 + 51) / 44 = 2. A reused cell that kept its old text fails the
            // next check.
            const int row = (frame.y() + offset) / 44;
            EXPECT_EQ(cell->textLabel()->text(), QStringLiteral("Channel %1").arg(row));
            EXPECT_EQ(cell->accessoryType(), ui::TableViewCellAccessoryType::DisclosureIndicator);
        }
    }
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(shownNames().back(), QStringLiteral("Channel 999"));
    bar->setValue(bar->maximum() / 2 + 20);
    settle();
    QDir().mkpath(QStringLiteral(MOVARA_ARTIFACT_DIR));
    EXPECT_TRUE(window->widget()->grab().save(QStringLiteral(MOVARA_ARTIFACT_DIR "/channel-list-scrolled.png")));
    // One cell more than fit on screen covers a row that is half in, half out.
    EXPECT_LE(static_cast<int>(cellsSeen.size()), visible + 2);
}

TEST_F(ChannelTab, AReplacedListGivesTheNewRowCountOnReload)
{
    screen->setChannels(channelsNamed(30));
    show();
    EXPECT_EQ(table()->numberOfRowsInSection(0), 30);
    // The list shrinks from 30 rows to 2 and then to 0, so cells left over from the longer list
    // would show up in shownNames or visibleCells.
    screen->setChannels(channelsNamed(2, "Other "));
    table()->reloadData();
    EXPECT_EQ(table()->numberOfRowsInSection(0), 2);
    EXPECT_EQ(shownNames(), (std::vector<QString>{QStringLiteral("Other 0"), QStringLiteral("Other 1")}));
    screen->setChannels(std::make_shared<ChannelList>());
    table()->reloadData();
    EXPECT_EQ(table()->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(table()->visibleCells().empty());
}

TEST_F(ChannelTab, AViewUnloadedForLowMemoryComesBackWithANewTableThatRegistersCellFirst)
{
    const auto list = channelsNamed(5);
    screen->setChannels(list);
    auto banner = std::make_shared<ChannelListController::BannerView>();
    screen->setBannerView(banner);
    screen->counter = 3;
    show();
    // The appearance counts itself; the unload must leave the count as it is.
    const std::int32_t appearances = screen->counter;
    // Weak, so that the test itself does not keep the table alive and the later expired() check
    // can tell whether the unload gave it up.
    std::weak_ptr<ui::TableView> oldTable = table();
    ASSERT_FALSE(oldTable.expired());

    // Shown screens keep their views through a low-memory notification.
    ui::Application::sharedApplication().didReceiveMemoryWarning();
    EXPECT_TRUE(screen->isViewLoaded());
    EXPECT_EQ(table(), oldTable.lock());

    // The other tab has to be in front first, since the warning above has just left the view of
    // the shown screen alone. The same notification now unloads it.
    testsupport::click(tabs->tabButton(1));
    ASSERT_EQ(tabs->selectedIndex(), 1);
    ui::Application::sharedApplication().didReceiveMemoryWarning();
    settle();
    EXPECT_FALSE(screen->isViewLoaded());
    EXPECT_EQ(screen->tableViewChannelList(), nullptr);
    EXPECT_TRUE(oldTable.expired());
    // The unload takes the view and the table only. The list, the banner and the counter belong to
    // the screen and must come through, or the reloaded view would have nothing to show.
    EXPECT_EQ(screen->channels(), list);
    EXPECT_EQ(screen->bannerView(), banner);
    EXPECT_EQ(screen->counter, appearances);

    // Loaded again, the new table has no class until the screen's first cell registers it.
    const auto newTable = (screen->view(), screen->tableViewChannelList());
    ASSERT_NE(newTable, nullptr);
    EXPECT_FALSE(newTable->hasRegisteredClass(ChannelListController::kCellIdentifier));
    // Bringing the tab to the front makes the table ask for cells, and that is when the screen
    // registers the class. The table must be the one loaded just above, not a second one.
    testsupport::click(tabs->tabButton(0));
    ASSERT_EQ(tabs->selectedIndex(), 0);
    EXPECT_EQ(table(), newTable);
    EXPECT_TRUE(newTable->hasRegisteredClass(ChannelListController::kCellIdentifier));
    EXPECT_EQ(shownNames().size(), 5u);
    EXPECT_EQ(shownNames().front(), QStringLiteral("Channel 0"));
}

TEST(ChannelListControllerTest, SettersHoldOneReferenceAndGiveUpTheOldValue)
{
    const auto screen = newScreen();

    auto first = channelsNamed(1);
    screen->setChannels(first);
    // One reference is the local variable, the other the screen's.
    EXPECT_EQ(first.use_count(), 2);
    // Sets the value the screen already holds, taken from its own getter. The setter must neither
    // drop the list before storing it again nor count it twice.
    screen->setChannels(screen->channels());
    EXPECT_EQ(first.use_count(), 2);
    std::weak_ptr<ChannelList> firstHeld = first;
    first.reset();
    screen->setChannels(channelsNamed(2));
    EXPECT_TRUE(firstHeld.expired());
    // The expected 1 needs a getter that returns a reference, since a returned copy would count as
    // a second owner.
    EXPECT_EQ(screen->channels().use_count(), 1);

    auto banner = std::make_shared<ChannelListController::BannerView>();
    screen->setBannerView(banner);
    screen->setBannerView(banner);
    EXPECT_EQ(banner.use_count(), 2);
    auto table = std::make_shared<ui::TableView>();
    screen->setTableViewChannelList(table);
    screen->setTableViewChannelList(screen->tableViewChannelList());
    EXPECT_EQ(table.use_count(), 2);
    screen->setTableViewChannelList(nullptr);
    EXPECT_EQ(table.use_count(), 1);
}

TEST(ChannelListControllerTest, TeardownGivesUpTheTableTheBannerAndTheList)
{
    auto screen = newScreen();
    auto list = channelsNamed(3);
    auto banner = std::make_shared<ChannelListController::BannerView>();
    auto table = std::make_shared<ui::TableView>();
    screen->setChannels(list);
    screen->setBannerView(banner);
    screen->setTableViewChannelList(table);
    // Drops the only reference to the screen, so its destructor runs here and each count below
    // must fall back to the test's own reference.
    screen.reset();
    EXPECT_EQ(list.use_count(), 1);
    EXPECT_EQ(banner.use_count(), 1);
    EXPECT_EQ(table.use_count(), 1);

    // A screen whose view never loaded goes as quietly.
    std::weak_ptr<ChannelListController> unused = newScreen();
    // The temporary from newScreen dies at the end of the declaration above, so expired() shows
    // that a screen holds no reference to itself.
    EXPECT_TRUE(unused.expired());
}

TEST_F(ChannelTab, ATableThatOutlivesItsScreenNoLongerAsksIt)
{
    screen->setChannels(channelsNamed(4));
    show();
    const std::shared_ptr<ui::TableView> kept = table();
    // The screen is destroyed only when its last holder lets go, so the window and both containers
    // are reset before the test's own pointer. The table survives through kept alone.
    window.reset();
    tabs.reset();
    navigation.reset();
    screen.reset();
    // The table does not own its data source: once the screen is gone the pointer reads null, and
    // a reload gives 0 rows instead of calling into a destroyed object.
    EXPECT_EQ(kept->dataSource(), nullptr);
    kept->reloadData();
    EXPECT_EQ(kept->numberOfRowsInSection(0), 0);
}

TEST_F(ChannelTab, ScreenshotOfTheListWithAFewRows)
{
    auto list = std::make_shared<ChannelList>();
    for (const char* name : {"Movara News", "Movara Sport", "Cine Classics", "Kids Corner", "Music Live", "Nature HD",
             "Weather 24", "Comedy Central Station"}) {
        auto channel = std::make_shared<Channel>();
        channel->setChannelName(std::string(name));
        list->push_back(channel);
    }
    screen->setChannels(list);
    show();
    EXPECT_EQ(navigation->navigationBar()->title(), QStringLiteral("Channels"));
    EXPECT_EQ(tabs->tabButton(0)->text(), QStringLiteral("Channels"));
    EXPECT_FALSE(tabs->tabButton(0)->icon().isNull());
    EXPECT_TRUE(tabs->tabButton(0)->isChecked());
    const QString directory = QStringLiteral(MOVARA_ARTIFACT_DIR);
    QDir().mkpath(directory);
    ASSERT_TRUE(window->widget()->grab().save(directory + QStringLiteral("/channel-list.png")));

    // A row tapped and a screen pushed over the list: the back control names the list. Offline,
    // so that the tap itself opens no player (it shows the standard alert instead).
    const testsupport::FixedNetworkStatus offline(reachability::NetworkStatus::NotReachable);
    // Row 1 covers y from 44 to 87, so y = 64 falls inside it. That is the row the selection check
    // expects after the pushed screen has been popped.
    testsupport::click(table()->viewport(), QPoint(100, 44 + 20));
    testsupport::closeAllAlerts();
    auto pushed = std::make_shared<ui::ViewController>();
    pushed->setTitle(QStringLiteral("Movara Sport"));
    navigation->pushViewController(pushed, false);
    settle();
    ASSERT_TRUE(window->widget()->grab().save(directory + QStringLiteral("/channel-pushed.png")));
    navigation->popViewControllerAnimated(false);
    settle();
    EXPECT_EQ(table()->indexPathForSelectedRow(), ui::IndexPath::forRow(1, 0));

    movara::showStandardAlert({});
    settle();
    const auto alerts = testsupport::shownAlerts();
    // Exactly one, because the alert from the tap was closed before the push and must not be
    // counted here.
    ASSERT_EQ(alerts.size(), 1u);
    ASSERT_TRUE(alerts.front()->dialog()->grab().save(directory + QStringLiteral("/standard-alert.png")));
}

} // namespace
