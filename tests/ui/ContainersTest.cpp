/*
 * Drives navigation and tab bar controllers in a real window and checks which life cycle calls
 * reach their screens, and in what order. Journaled screens append their name and the call to one
 * journal owned by the Shell fixture, and take() hands over the entries gathered so far and
 * empties it. An animated change is checked in two halves: the "will" calls straight after it
 * starts, and the "did" calls after a wait that outlasts the slide.
 */
#include <support/Screens.h>

#include <ui/Application.h>
#include <ui/Image.h>
#include <ui/NavigationController.h>
#include <ui/Screen.h>
#include <ui/TabBarController.h>
#include <ui/TabBarItem.h>
#include <ui/Window.h>

#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using testsupport::settle;

// A screen that writes its life cycle into a shared journal.
class Journaled : public ui::ViewController {
public:
    Journaled(QString name, std::vector<std::string>& journal)
        : name_(name.toStdString())
        , journal_(journal)
    {
        // The initialiser above has already converted the name, so it can be moved into the title
        // here.
        setTitle(std::move(name));
    }

    void viewDidLoad() override { note("didLoad"); }
    // The flag is written into the entry, so the journal tells an animated change from an
    // immediate one; the two "did" calls leave it out.
    void viewWillAppear(bool animated) override { note(animated ? "willAppear animated" : "willAppear"); }
    void viewDidAppear(bool) override { note("didAppear"); }
    void viewWillDisappear(bool animated) override { note(animated ? "willDisappear animated" : "willDisappear"); }
    void viewDidDisappear(bool) override { note("didDisappear"); }
    void viewDidUnload() override { note("didUnload"); }

private:
    void note(const std::string& what) { journal_.push_back(name_ + " " + what); }

    std::string name_;
    // A reference shared by the screens of a test, so that their entries interleave in the order
    // the calls really came.
    std::vector<std::string>& journal_;
};

using Journal = std::vector<std::string>;

class Shell : public testing::Test {
protected:
    std::shared_ptr<Journaled> screen(const char* name)
    {
        return std::make_shared<Journaled>(QString::fromUtf8(name), journal);
    }

    void showInWindow(std::shared_ptr<ui::ViewController> root)
    {
        // The fixture holds the window, which keeps it up after this helper returns.
        window = std::make_shared<ui::Window>(QRect(0, 0, 390, 700));
        window->setRootViewController(std::move(root));
        window->makeKeyAndVisible();
        settle();
    }

    Journal take()
    {
        Journal taken;
        // Swapping empties the journal without replacing the object, to which the screens keep a
        // reference.
        taken.swap(journal);
        return taken;
    }

    // Declared before the window and so destroyed after it; a screen that goes with the window can
    // still write here.
    Journal journal;
    std::shared_ptr<ui::Window> window;
};

TEST_F(Shell, PushAndPopTellTheScreensThatComeAndGo)
{
    const auto root = screen("List");
    auto navigation = std::make_shared<ui::NavigationController>(root);
    showInWindow(navigation);
    EXPECT_EQ(take(), (Journal{"List didLoad", "List willAppear", "List didAppear"}));
    EXPECT_EQ(navigation->navigationBar()->title(), QStringLiteral("List"));
    EXPECT_FALSE(navigation->navigationBar()->backButton()->isVisible());
    EXPECT_EQ(root->navigationController(), navigation.get());

    auto player = screen("Player");
    std::weak_ptr<Journaled> pushed = player;
    navigation->pushViewController(player, false);
    // Leaves the navigation stack to hold the pushed screen, so that the expired pointer further
    // down proves the pop released it.
    player.reset();
    settle();
    // The screen underneath is told it will go before the new one even loads its view, and the two
    // "did" calls come after both "will" calls.
    EXPECT_EQ(take(),
        (Journal{
            "List willDisappear", "Player didLoad", "Player willAppear", "List didDisappear", "Player didAppear"}));
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_EQ(navigation->navigationBar()->title(), QStringLiteral("Player"));
    QToolButton* back = navigation->navigationBar()->backButton();
    ASSERT_TRUE(back->isVisible());
    EXPECT_TRUE(back->text().contains(QStringLiteral("List")));
    // A covered screen's view leaves the window but stays loaded: the journal above has no "List
    // didUnload".
    EXPECT_FALSE(root->view()->window());

    // The back control pops with the animation, and the stack then lets the screen go.
    testsupport::click(back);
    EXPECT_EQ(take(), (Journal{"Player willDisappear animated", "List willAppear animated"}));
    // Outlasts the slide; only when it ends do the "did" calls come.
    QTest::qWait(450);
    EXPECT_EQ(take(), (Journal{"Player didDisappear", "List didAppear"}));
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_TRUE(pushed.expired());
    EXPECT_NE(root->view()->window(), nullptr);
    EXPECT_EQ(root->view()->frame().topLeft(), QPoint(0, 0));
    EXPECT_EQ(root->view()->frame().width(), 390);

    // The root is never popped.
    EXPECT_EQ(navigation->popViewControllerAnimated(true), nullptr);
}

TEST_F(Shell, AnAnimatedPushSlidesTheNewScreenInAndEndsFilled)
{
    auto navigation = std::make_shared<ui::NavigationController>(screen("List"));
    showInWindow(navigation);
    // Drops the entries from showing the root, so the next comparison starts with the push.
    take();
    const auto player = screen("Player");
    navigation->pushViewController(player, true);
    EXPECT_EQ(take(), (Journal{"List willDisappear animated", "Player didLoad", "Player willAppear animated"}));
    QTest::qWait(100);
    // After 100 ms the view is still to the right of its final place at x 0, which shows that it
    // slides rather than jumps.
    EXPECT_GT(player->view()->frame().x(), 0);
    QTest::qWait(400);
    EXPECT_EQ(take(), (Journal{"List didDisappear", "Player didAppear"}));
    EXPECT_EQ(player->view()->frame().topLeft(), QPoint(0, 0));
    EXPECT_EQ(player->view()->frame().width(), 390);
}

TEST_F(Shell, TheBarStyleBlackIsOne)
{
    auto navigation = std::make_shared<ui::NavigationController>(screen("List"));
    EXPECT_EQ(navigation->navigationBar()->barStyle(), ui::BarStyle::Default);
    // The cast pins the number as well as the name: reordering the enumerators so that 1 is no
    // longer Black would fail here.
    navigation->navigationBar()->setBarStyle(static_cast<ui::BarStyle>(1));
    EXPECT_EQ(navigation->navigationBar()->barStyle(), ui::BarStyle::Black);
    showInWindow(navigation);
    const QImage bar = navigation->navigationBar()->widget()->grab().toImage();
    // Reads what was painted, not just the property. Lightness runs from 0 to 255, so below 40 is
    // close to black.
    EXPECT_LT(QColor(bar.pixel(5, 5)).lightness(), 40);
    EXPECT_EQ(navigation->navigationBar()->titleLabel()->palette().color(QPalette::WindowText), QColor(Qt::white));
}

TEST_F(Shell, TheTabsShowTheirScreensItemsAndSwitchingTellsTheScreens)
{
    const auto list = screen("Channels");
    // The image is set on the list and not on the navigation controller that goes into the tabs;
    // the first tab still shows the list's title and image.
    list->tabBarItem()->setImage(ui::Image::imageNamed(QStringLiteral("tower")));
    auto navigation = std::make_shared<ui::NavigationController>(list);
    const auto about = screen("info");
    auto tabs = std::make_shared<ui::TabBarController>();
    tabs->setViewControllers({navigation, about});
    showInWindow(tabs);
    // The second screen is absent because its view is not loaded until its tab is first chosen.
    EXPECT_EQ(take(), (Journal{"Channels didLoad", "Channels willAppear", "Channels didAppear"}));
    EXPECT_EQ(tabs->selectedIndex(), 0);
    // The list finds the tab bar controller through the navigation controller between them.
    EXPECT_EQ(list->tabBarController(), tabs.get());

    QToolButton* first = tabs->tabButton(0);
    QToolButton* second = tabs->tabButton(1);
    ASSERT_TRUE(first && second);
    // There are two tabs, so index 2 is past the end and gives null.
    EXPECT_EQ(tabs->tabButton(2), nullptr);
    EXPECT_EQ(first->text(), QStringLiteral("Channels"));
    EXPECT_FALSE(first->icon().isNull());
    EXPECT_EQ(first->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_EQ(second->text(), QStringLiteral("info"));
    EXPECT_TRUE(first->isChecked());
    // The bar sits at the bottom of the window.
    EXPECT_EQ(first->mapTo(window->widget(), QPoint(0, first->height())).y(), 700);

    testsupport::click(second);
    EXPECT_EQ(tabs->selectedIndex(), 1);
    EXPECT_TRUE(second->isChecked());
    EXPECT_EQ(take(),
        (Journal{
            "Channels willDisappear", "info didLoad", "info willAppear", "Channels didDisappear", "info didAppear"}));
    // Choosing the tab that is already selected must not send the screen through another round of
    // calls.
    testsupport::click(second);
    EXPECT_TRUE(take().empty());
    testsupport::click(first);
    // No "Channels didLoad" this time: the view stayed loaded while its tab was hidden.
    EXPECT_EQ(
        take(), (Journal{"info willDisappear", "Channels willAppear", "info didDisappear", "Channels didAppear"}));

    // A title set later reaches the tab.
    list->setTitle(QStringLiteral("All channels"));
    EXPECT_EQ(first->text(), QStringLiteral("All channels"));
    EXPECT_EQ(navigation->navigationBar()->title(), QStringLiteral("All channels"));
}

TEST_F(Shell, LowMemoryUnloadsOnlyTheViewsNotShown)
{
    const auto list = screen("Channels");
    auto navigation = std::make_shared<ui::NavigationController>(list);
    const auto about = screen("info");
    auto tabs = std::make_shared<ui::TabBarController>();
    tabs->setViewControllers({navigation, about});
    showInWindow(tabs);
    // Visiting the second tab and returning leaves its view loaded but hidden, which is the state
    // a memory warning should act on.
    testsupport::click(tabs->tabButton(1));
    testsupport::click(tabs->tabButton(0));
    take();

    ui::Application::sharedApplication().didReceiveMemoryWarning();
    EXPECT_TRUE(take() == Journal{"info didUnload"});
    EXPECT_TRUE(list->isViewLoaded());
    EXPECT_FALSE(about->isViewLoaded());

    testsupport::click(tabs->tabButton(1));
    // The unloaded screen loads its view again when its tab is chosen, as on the first visit.
    EXPECT_EQ(take(),
        (Journal{
            "Channels willDisappear", "info didLoad", "info willAppear", "Channels didDisappear", "info didAppear"}));
    ui::Application::sharedApplication().didReceiveMemoryWarning();
    EXPECT_EQ(take(), (Journal{"Channels didUnload"}));
    // The hidden container gives up its own view too, not just the screen inside it.
    EXPECT_FALSE(navigation->isViewLoaded());

    testsupport::click(tabs->tabButton(0));
    EXPECT_EQ(take(),
        (Journal{"info willDisappear", "Channels didLoad", "Channels willAppear", "info didDisappear",
            "Channels didAppear"}));
    // The navigation bar was rebuilt along with the container's view, so its title and visibility
    // are checked again.
    EXPECT_EQ(navigation->navigationBar()->title(), QStringLiteral("Channels"));
    EXPECT_TRUE(navigation->navigationBar()->widget()->isVisible());
    EXPECT_NE(list->view()->window(), nullptr);
}

TEST_F(Shell, AWindowOverTheMainScreenFillsItsAvailableArea)
{
    const QRect bounds = ui::Screen::mainScreen().bounds();
    ASSERT_FALSE(bounds.isEmpty());
    ui::Window window(bounds);
    const auto root = screen("Root");
    window.setRootViewController(root);
    // Setting the root does not load its view yet; the checks after makeKeyAndVisible find it
    // loaded and filling the window.
    EXPECT_FALSE(root->isViewLoaded());
    window.makeKeyAndVisible();
    settle();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.widget()->geometry().size(), bounds.size());
    EXPECT_EQ(root->view()->frame(), QRect(QPoint(0, 0), bounds.size()));
    EXPECT_EQ(root->view()->window(), &window);
}

} // namespace
