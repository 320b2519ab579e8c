/*
 * Checks that a view controller loads its view from a .ui file and that the connections named in
 * the file reach the owner. String helpers assemble small interface files, the fixture writes one
 * to Screen.ui in a temporary bundle, and the first call to view() loads it. The outcome is then
 * read from what Owner recorded, or from the reason of the exception thrown.
 */
#include <support/Screens.h>
#include <support/TemporaryDirectory.h>

#include <ui/InterfaceFile.h>
#include <ui/TableView.h>
#include <ui/ViewController.h>

#include <foundation/Bundle.h>

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using foundation::Bundle;

// A screen with one table outlet, one action and the table's two roles.
class Owner : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    Owner(QString nibName, Bundle bundle)
        : ui::ViewController(std::move(nibName), std::move(bundle))
    { }

    void declareConnections(ui::InterfaceConnections& connections) override
    {
        // Keeps whatever the base class declares. The outlet "view" that kRootView asks for is not
        // among the names added below.
        ui::ViewController::declareConnections(connections);
        connections.outlet(QStringLiteral("table"), &Owner::setTable);
        connections.outlet(QStringLiteral("anyView"), &Owner::setAnyView);
        connections.action(QStringLiteral("pressed:"), &Owner::pressed);
    }
    // Counted rather than flagged, so that a second load would show.
    void viewDidLoad() override { ++loads; }

    void setTable(std::shared_ptr<ui::TableView> value) { table = std::move(value); }
    void setAnyView(std::shared_ptr<ui::View> value) { anyView = std::move(value); }
    void pressed(QObject* sender) { senders.push_back(sender); }

    int tableViewNumberOfRowsInSection(ui::TableView&, int) override { return 0; }
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override
    {
        // With zero rows there is no index path to ask a cell for, so no cell is needed.
        return nullptr;
    }

    std::shared_ptr<ui::TableView> table;
    std::shared_ptr<ui::View> anyView;
    // Plain pointers that own nothing. They are compared with the button while the view that holds
    // it is still alive.
    std::vector<QObject*> senders;
    int loads = 0;
};

// A screen that serves no table.
class PlainOwner : public ui::ViewController {
public:
    using ui::ViewController::ViewController;
};

// The value goes into the XML as it is, without escaping, so it must not contain characters such
// as < or &. In Qt's .ui format, stdset="0" marks a property that is set by name and not through a
// setter of the widget class.
std::string property(const std::string& name, const std::string& value)
{
    return "<property name=\"" + name + "\" stdset=\"0\"><string>" + value + "</string></property>";
}

// The root properties sit on the root widget itself, while the children must be layout items as
// item() builds them. The customwidgets part tells the loader that ui::TableView extends
// QAbstractScrollArea, a class name plain Qt would not know.
std::string interfaceFile(const std::string& rootProperties, const std::string& children)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ui version=\"4.0\"><class>Test</class>"
           "<widget class=\"QWidget\" name=\"root\">"
        + rootProperties + "<layout class=\"QVBoxLayout\" name=\"layout\">" + children
        + "</layout></widget><customwidgets><customwidget><class>ui::TableView</class>"
          "<extends>QAbstractScrollArea</extends><header>ui/TableView.h</header></customwidget></customwidgets></ui>";
}

std::string item(const std::string& className, const std::string& name, const std::string& properties)
{
    return "<item><widget class=\"" + className + "\" name=\"" + name + "\">" + properties + "</widget></item>";
}

const std::string kRootView = property("outlet", "view");
// One table connected in three ways: it fills the owner's "table" outlet and takes the owner as
// both its data source and its delegate.
const std::string kTable = item("ui::TableView", "channelTable",
    property("outlet", "table") + property("dataSource", "owner") + property("delegate", "owner"));
const std::string kButton = item("QPushButton", "button", property("action", "pressed:"));

class InterfaceFileTest : public testing::Test {
protected:
    // Each call overwrites the same Screen.ui. The owner reads it only when its view is first
    // asked for, so view() has to be called before the next ownerOf() replaces the contents.
    template <class Screen = Owner> std::shared_ptr<Screen> ownerOf(const std::string& contents)
    {
        directory.write("Screen.ui", contents);
        return std::make_shared<Screen>(QStringLiteral("Screen"), Bundle(directory.path()));
    }

    // Gives the reason of the failure, or "loaded" when nothing was thrown. That word contains
    // none of the texts the tests search for, so a file that loads against expectation fails the
    // search.
    static std::string loadError(ui::ViewController& owner)
    {
        try {
            owner.view();
        } catch (const foundation::Exception& error) {
            EXPECT_EQ(error.name(), "InterfaceFileError");
            return error.reason();
        }
        return "loaded";
    }

    // Belongs to the fixture because the bundles point into it and are read after ownerOf() has
    // returned.
    testsupport::TemporaryDirectory directory;
};

TEST_F(InterfaceFileTest, TheViewIsLoadedWhenFirstNeededWithEveryConnectionMade)
{
    const auto owner = ownerOf(interfaceFile(kRootView, kTable + kButton));
    EXPECT_FALSE(owner->isViewLoaded());
    EXPECT_EQ(owner->table, nullptr);

    // This call triggers the load. The checks before it show that building the owner alone reads
    // no view and fills no outlet.
    const std::shared_ptr<ui::View> view = owner->view();
    EXPECT_EQ(owner->loads, 1);
    ASSERT_NE(owner->table, nullptr);
    EXPECT_EQ(owner->table->superview(), view.get());
    // Owner has several base classes, so the cast picks the address of its data source part, which
    // is the pointer the table hands back.
    EXPECT_EQ(owner->table->dataSource().get(), static_cast<ui::TableViewDataSource*>(owner.get()));
    EXPECT_EQ(owner->table->delegate().get(), static_cast<ui::TableViewDelegate*>(owner.get()));
    // A second request must return the view already there, so the load count stays at 1.
    owner->view();
    EXPECT_EQ(owner->loads, 1);

    auto* button = view->widget()->findChild<QPushButton*>(QStringLiteral("button"));
    ASSERT_NE(button, nullptr);
    // The widget is given a size and shown so that the layout places the button before the click
    // is sent to it.
    view->widget()->resize(300, 400);
    view->widget()->show();
    testsupport::click(button);
    EXPECT_EQ(owner->senders, (std::vector<QObject*>{button}));
}

TEST_F(InterfaceFileTest, AnOutletKeepsItsViewAfterTheRestOfTheFileHasGone)
{
    const auto owner = ownerOf(interfaceFile(kRootView, kTable));
    owner->view();
    // This pointer, like the owner's outlet, outlives the root view dropped on the next line. A Qt
    // parent deletes its child widgets, so the table's widget survives only if it is detached
    // before the root widget is destroyed.
    const std::shared_ptr<ui::TableView> table = owner->table;
    owner->setView(nullptr);
    ASSERT_NE(table->widget(), nullptr);
    EXPECT_EQ(table->superview(), nullptr);
    EXPECT_EQ(table->widget()->parentWidget(), nullptr);
}

TEST_F(InterfaceFileTest, ConnectionsThatDoNotFitTheOwnerAreErrorsNamingThem)
{
    struct Case {
        const char* what;
        std::string file;
        const char* named;
    };
    // Each entry pairs one mismatch with a text the error must contain. That text is the missing
    // or misused connection in some cases and the widget's name in others: a wrong outlet type
    // must mention "table", an action on a label must mention "label".
    const std::vector<Case> cases = {
        {"an outlet the owner lacks",
            interfaceFile(kRootView, item("QLabel", "label", property("outlet", "lblMissing"))), "lblMissing"},
        {"an action the owner lacks", interfaceFile(kRootView, item("QPushButton", "b", property("action", "gone:"))),
            "gone:"},
        {"an action on something that is not a button",
            interfaceFile(kRootView, item("QLabel", "label", property("action", "pressed:"))), "label"},
        {"an outlet of the wrong type",
            interfaceFile(kRootView, item("QPushButton", "notATable", property("outlet", "table"))), "table"},
        {"a data source on something that is not a table",
            interfaceFile(kRootView, item("QLabel", "label", property("dataSource", "owner"))), "label"},
        {"a data source other than the owner",
            interfaceFile(kRootView, item("ui::TableView", "t", property("dataSource", "someone"))), "t"},
        {"no view outlet on the root", interfaceFile("", kTable), "view"},
        {"a file that is not an interface file", "this is not XML", "Screen.ui"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto owner = ownerOf(c.file);
        const std::string error = loadError(*owner);
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        // A failed load must leave the owner as if nothing had been loaded: no view is kept and
        // viewDidLoad is not called.
        EXPECT_FALSE(owner->isViewLoaded());
        EXPECT_EQ(owner->loads, 0);
    }
}

TEST_F(InterfaceFileTest, AnOwnerThatCannotServeTheTableIsAnError)
{
    // PlainOwner implements neither table role, so the delegate="owner" connection cannot be made
    // although the owner itself exists.
    const auto owner
        = ownerOf<PlainOwner>(interfaceFile(kRootView, item("ui::TableView", "t", property("delegate", "owner"))));
    EXPECT_NE(loadError(*owner).find("delegate"), std::string::npos);
}

TEST_F(InterfaceFileTest, AMissingFileIsAnErrorNamingIt)
{
    // ownerOf() is not used here, so the directory holds no interface file. Construction still
    // succeeds; the error comes from view() inside loadError().
    const auto owner = std::make_shared<Owner>(QStringLiteral("Nowhere"), Bundle(directory.path()));
    EXPECT_NE(loadError(*owner).find("Nowhere.ui"), std::string::npos);
}

TEST_F(InterfaceFileTest, ActionsOfAnOwnerThatWentDoNothing)
{
    auto owner = ownerOf(interfaceFile(kRootView, kButton));
    const std::shared_ptr<ui::View> view = owner->view();
    auto* button = view->widget()->findChild<QPushButton*>(QStringLiteral("button"));
    // Shows that neither the view nor the button's action keeps the owner alive. The view is held
    // separately, so the button still exists when it is clicked below.
    std::weak_ptr<Owner> gone = owner;
    owner.reset();
    ASSERT_TRUE(gone.expired());
    // The action's target is gone by now. Getting past this line without a crash is the result
    // being tested.
    button->click();
    SUCCEED();
}

} // namespace
