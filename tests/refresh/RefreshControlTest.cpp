/*
 * Pulls a table of thirty rows by simulated mouse, finger and wheel, and checks when a refresh
 * starts, how it moves the layout and how it ends. The fixture shows the table, lets it settle and
 * then attaches the control, whose action lands in a recording target; the tests read that record
 * beside the control's state and the table's top inset. Parameterised tests run once for each
 * input, while the others choose their inputs themselves. The inset returns to rest by animation,
 * so the tests wait for its final value.
 */
#include <refresh/RefreshControl.h>
#include <refresh/RefreshIndicator.h>
#include <support/Pulls.h>
#include <support/Screens.h>

#include <foundation/Exception.h>

#include <ui/Label.h>
#include <ui/TableView.h>

#include <QAbstractScrollArea>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using refresh::RefreshControl;
using testsupport::pullDown;
using testsupport::PullInput;

// An upper limit, not a delay: the wait ends as soon as its condition holds.
constexpr int kBoundMs = 5000;

class Rows : public ui::TableViewDataSource {
public:
    // The rows must be tall enough together to scroll to offset 200, which
    // OnlyAPullFromTheTopCounts needs.
    int tableViewNumberOfRowsInSection(ui::TableView&, int) override { return 30; }
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(
        ui::TableView& table, const ui::IndexPath& indexPath) override
    {
        // The identifier has to equal the one SetUp registers, or there is no cell class to
        // dequeue.
        auto cell = table.dequeueReusableCellWithIdentifier(QStringLiteral("Row"), indexPath);
        cell->textLabel()->setText(QString::number(indexPath.row));
        return cell;
    }
};

// Hears the control's action and records its senders.
class Target {
public:
    void refreshBegan(const std::shared_ptr<RefreshControl>& sender) { senders.push_back(sender); }
    // These are strong references, so a recorded control lives at least until the list is cleared
    // or the target goes.
    std::vector<std::shared_ptr<RefreshControl>> senders;
};

class PulledTable : public testing::TestWithParam<PullInput> {
protected:
    void SetUp() override
    {
        table->registerClass<ui::TableViewCell>(QStringLiteral("Row"));
        table->setDataSource(rows);
        table->widget()->resize(320, 440);
        table->widget()->show();
        testsupport::settle();
        control = RefreshControl::create(table);
        control->addTarget(target, &Target::refreshBegan, refresh::kControlEventValueChanged);
    }

    void TearDown() override
    {
        // One test drops the table itself, so it may be null by now.
        if (table)
            table->widget()->hide();
    }

    // Where the first row is on the screen.
    int firstRowTop() const
    {
        // Screen coordinates make a shift of the viewport itself visible; in the viewport's own
        // coordinates the row would seem not to have moved.
        return table->viewport()->mapToGlobal(table->rectForRowAtIndexPath(ui::IndexPath::forRow(0, 0)).topLeft()).y();
    }

    bool settledAt(int inset)
    {
        // The wait runs the event loop, without which the inset's animation would not advance.
        // False means that the inset did not reach the value in time.
        return QTest::qWaitFor([&] { return table->contentInsetTop() == inset; }, kBoundMs);
    }

    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
    std::shared_ptr<ui::TableView> table = std::make_shared<ui::TableView>();
    // The fixture must stay the only lasting owner: a test resets this pointer and expects the
    // target to be gone.
    std::shared_ptr<Target> target = std::make_shared<Target>();
    std::shared_ptr<RefreshControl> control;
};

TEST_P(PulledTable, APullPastTheDistanceRefreshesOnceUntilEndedThenANewPullRefreshesAgain)
{
    QWidget* viewport = table->viewport();
    // Taken before the first pull, as the base for both the moved and the restored position.
    const int restingTop = firstRowTop();
    EXPECT_EQ(table->subviews().back(), control) << "the table holds the control";
    EXPECT_TRUE(control->isHidden());
    EXPECT_EQ(control->targetCountForControlEvents(refresh::kControlEventValueChanged), 1);

    pullDown(viewport, RefreshControl::kPullDistancePoints + 10, GetParam());
    ASSERT_EQ(target->senders.size(), 1u);
    EXPECT_EQ(target->senders.front(), control);
    EXPECT_TRUE(control->isRefreshing());
    // The activity indication stands above the rows, which have moved down to make room.
    ASSERT_TRUE(settledAt(RefreshControl::kIndicatorHeightPoints));
    EXPECT_FALSE(control->isHidden());
    EXPECT_TRUE(static_cast<refresh::RefreshIndicator*>(control->widget())->isSpinning());
    EXPECT_EQ(control->frame().height(), RefreshControl::kIndicatorHeightPoints);
    EXPECT_EQ(firstRowTop(), restingTop + RefreshControl::kIndicatorHeightPoints);
    // QRect::bottom() is y + height - 1, hence the added 1: a control at y 0 with height 60 has
    // its bottom at 59, and the viewport must begin at 60.
    EXPECT_EQ(control->frame().bottom() + 1, viewport->geometry().top());

    // Pulling again while refreshing sends nothing, however far.
    pullDown(viewport, 3 * RefreshControl::kPullDistancePoints, GetParam());
    pullDown(viewport, RefreshControl::kPullDistancePoints + 10, PullInput::Mouse);
    EXPECT_EQ(target->senders.size(), 1u);
    EXPECT_TRUE(control->isRefreshing());

    control->endRefreshing();
    EXPECT_FALSE(control->isRefreshing());
    // Read before the event loop runs again, so the animation has had no chance to finish. A wait
    // placed above this line would defeat the check.
    EXPECT_GT(table->contentInsetTop(), 0) << "the table goes back to rest animated, not at once";
    EXPECT_FALSE(static_cast<refresh::RefreshIndicator*>(control->widget())->isSpinning());
    ASSERT_TRUE(settledAt(0));
    EXPECT_EQ(firstRowTop(), restingTop);
    EXPECT_TRUE(control->isHidden());

    // Empties the record so that the count of 1 below belongs to the new pull alone.
    target->senders.clear();
    pullDown(viewport, RefreshControl::kPullDistancePoints + 10, GetParam());
    EXPECT_EQ(target->senders.size(), 1u);
    EXPECT_TRUE(control->isRefreshing());
}

TEST_P(PulledTable, AShortPullSendsNothingAndSpringsBack)
{
    pullDown(table->viewport(), RefreshControl::kPullDistancePoints / 2, GetParam());
    EXPECT_TRUE(target->senders.empty());
    EXPECT_FALSE(control->isRefreshing());
    EXPECT_TRUE(settledAt(0));
}

// The generator's text becomes the end of the test name, as in
// Inputs/PulledTable.AShortPullSendsNothingAndSpringsBack/Wheel, so each input needs its own
// alphanumeric word.
INSTANTIATE_TEST_SUITE_P(Inputs, PulledTable, testing::Values(PullInput::Mouse, PullInput::Finger, PullInput::Wheel),
    [](const testing::TestParamInfo<PullInput>& info) {
        switch (info.param) {
        case PullInput::Mouse: return "Mouse";
        case PullInput::Finger: return "Finger";
        case PullInput::Wheel: return "Wheel";
        }
        return "Other";
    });

// A plain TEST_F on the parameterised fixture runs once and has no parameter, so GetParam() must
// not be called here.
TEST_F(PulledTable, OnlyAPullFromTheTopCounts)
{
    table->setContentOffset(200);
    testsupport::settle();
    ASSERT_TRUE(target->senders.empty());
    pullDown(table->viewport(), RefreshControl::kPullDistancePoints + 10, PullInput::Mouse);
    EXPECT_TRUE(target->senders.empty()) << "the mouse does not scroll the rows";
    EXPECT_EQ(table->contentOffset(), 200);
    // The wheel scrolls the rows to their top (three rows a notch) before it can pull.
    pullDown(table->viewport(), 2 * RefreshControl::kWheelNotchPoints, PullInput::Wheel);
    EXPECT_EQ(table->contentOffset(), 0);
    EXPECT_TRUE(target->senders.empty());
    table->setContentOffset(200);
    testsupport::settle();

    // A finger first brings the rows to their top, then pulls.
    pullDown(table->viewport(), 200 + RefreshControl::kPullDistancePoints / 2, PullInput::Finger);
    // The first 200 points go into scrolling to offset 0, which leaves the control half its pull
    // distance, too little to refresh.
    EXPECT_EQ(table->contentOffset(), 0);
    EXPECT_TRUE(target->senders.empty());
    pullDown(table->viewport(), RefreshControl::kPullDistancePoints + 10, PullInput::Finger);
    EXPECT_EQ(target->senders.size(), 1u);
}

TEST_F(PulledTable, TheTargetIsNotHeldAndAControlThatOutlivesItsTableEndsQuietly)
{
    // A weak pointer watches without owning, so its expiry proves that the control holds no strong
    // reference. The pull that follows must still start a refresh with nobody left to tell.
    std::weak_ptr<Target> watched = target;
    target.reset();
    EXPECT_TRUE(watched.expired());
    pullDown(table->viewport(), RefreshControl::kPullDistancePoints + 10, PullInput::Mouse);
    EXPECT_TRUE(control->isRefreshing());

    std::weak_ptr<ui::TableView> tableWatched = table;
    table.reset();
    EXPECT_TRUE(tableWatched.expired());
    // The refresh is still on when the table goes, so ending it has to work without one.
    control->endRefreshing();
    EXPECT_FALSE(control->isRefreshing());
    testsupport::settle();
}

TEST(RefreshControlTest, NeedsATable)
{
    EXPECT_THROW(RefreshControl::create(nullptr), foundation::Exception);
}

} // namespace
