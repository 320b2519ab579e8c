/*
 * Checks a table view that asks its data source only for the rows on screen. Rows serves cells
 * labelled "section.row" and counts the questions it gets, so the tests can tell which rows are
 * shown and how much the table asked for. The fixture's serve() builds a hidden table, show() puts
 * it on screen, and the tests then scroll, click, touch or reload it. Rows are 44 points high, so
 * the positions used in the tests are multiples of 44 plus an offset into the row.
 */
#include <support/Screens.h>

#include <ui/Label.h>
#include <ui/TableView.h>

#include <foundation/Exception.h>

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace {

using ui::IndexPath;
using ui::TableView;
using ui::TableViewCell;

// A data source of rows per section that counts what the table asks, and a delegate that
// records the selections.
class Rows : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    explicit Rows(std::vector<int> rowsPerSection)
        : sections(std::move(rowsPerSection))
    { }

    int numberOfSectionsInTableView(TableView&) override { return static_cast<int>(sections.size()); }
    int tableViewNumberOfRowsInSection(TableView&, int section) override
    {
        ++rowCountQuestions;
        // at() throws for a section outside the list, so a wrong question from the table does not
        // pass unnoticed.
        return sections.at(static_cast<std::size_t>(section));
    }
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) override
    {
        ++cellQuestions;
        // Works only for an identifier registered with the table, which serve() does for "Row".
        auto cell = table.dequeueReusableCellWithIdentifier(QStringLiteral("Row"), indexPath);
        // The label is set each time because a reused cell still carries the text of the row it
        // showed before.
        cell->textLabel()->setText(QStringLiteral("%1.%2").arg(indexPath.section).arg(indexPath.row));
        return cell;
    }
    void tableViewDidSelectRowAtIndexPath(TableView&, const IndexPath& indexPath) override
    {
        selections.push_back(indexPath);
    }

    // Open to the tests, which change it to alter the data behind the table's back.
    std::vector<int> sections;
    int rowCountQuestions = 0;
    int cellQuestions = 0;
    std::vector<IndexPath> selections;
};

// A shown table of 320 by 440 points (ten rows) serving the given rows.
class ShownTable : public testing::Test {
protected:
    // The class is registered before the table is shown and can ask for cells. At 440 points high
    // the table fits exactly 440 / 44 = 10 rows.
    void serve(std::vector<int> rowsPerSection)
    {
        rows = std::make_shared<Rows>(std::move(rowsPerSection));
        table = std::make_shared<TableView>();
        table->registerClass<TableViewCell>(QStringLiteral("Row"));
        table->setDataSource(rows);
        table->setDelegate(rows);
        table->widget()->resize(320, 440);
    }

    void show()
    {
        table->widget()->show();
        testsupport::settle();
    }

    // Keyed by the top edge of each cell, so iterating goes from top to bottom whatever order
    // visibleCells() has, and begin() is the topmost row.
    std::map<int, QString> textsByTop() const
    {
        std::map<int, QString> texts;
        for (const auto& cell : table->visibleCells())
            texts[cell->frame().y()] = cell->textLabel()->text();
        return texts;
    }

    std::shared_ptr<Rows> rows;
    std::shared_ptr<TableView> table;
};

TEST_F(ShownTable, AHiddenTableAsksNothing)
{
    serve({50});
    testsupport::settle();
    EXPECT_EQ(rows->rowCountQuestions, 0);
    EXPECT_EQ(rows->cellQuestions, 0);
    // Even an explicit reload asks for no cells while the table is hidden.
    table->reloadData();
    EXPECT_EQ(rows->cellQuestions, 0);
}

TEST_F(ShownTable, OnlyTheRowsShownAreAskedFor)
{
    serve({100000});
    show();
    EXPECT_EQ(rows->rowCountQuestions, 1);
    // 100000 rows exist, but only the ten that fit are asked for.
    EXPECT_EQ(rows->cellQuestions, 10);
    EXPECT_EQ(table->visibleCells().size(), 10u);

    // Half a row down, eleven rows show part of themselves.
    table->setContentOffset(22);
    // At offset 22 the view covers 22 to 462, which touches rows 0 to 10. Ten of them are already
    // there, so only row 10 is new: 10 + 1 = 11.
    EXPECT_EQ(rows->cellQuestions, 11);
    table->setContentOffset(44 * 50000);
    // The jump lands exactly on a row edge, so rows 50000 to 50009 are shown. All ten are new,
    // which gives 11 + 10 = 21, and the rows jumped over are not asked for.
    EXPECT_EQ(rows->cellQuestions, 21);
    EXPECT_EQ(textsByTop().begin()->second, QStringLiteral("0.50000"));
    // The row count was asked once and remembered; scrolling does not ask again.
    EXPECT_EQ(rows->rowCountQuestions, 1);
}

TEST_F(ShownTable, SectionsFollowOneAnotherAndEmptyOnesAreSkipped)
{
    serve({2, 0, 3});
    show();
    const std::map<int, QString> texts = textsByTop();
    std::vector<QString> inOrder;
    for (const auto& [top, text] : texts)
        inOrder.push_back(text);
    EXPECT_EQ(inOrder,
        (std::vector<QString>{QStringLiteral("0.0"), QStringLiteral("0.1"), QStringLiteral("2.0"),
            QStringLiteral("2.1"), QStringLiteral("2.2")}));
    EXPECT_EQ(table->numberOfRowsInSection(1), 0);
    // Section 0 has two rows and section 1 none, so section 2 starts at 2 * 44 = 88.
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(0, 2)).top(), 88);
}

TEST_F(ShownTable, AClickOrATapSelectsTheRowUnderItAndTellsTheDelegate)
{
    serve({3, 4});
    show();
    QWidget* viewport = table->viewport();
    // y 186 lies in the fifth row from the top. Section 0 takes the first three, so this is the
    // second row of section 1, index path (1, 1).
    testsupport::click(viewport, QPoint(100, 44 * 4 + 10));
    ASSERT_EQ(rows->selections.size(), 1u);
    EXPECT_EQ(rows->selections.back(), IndexPath::forRow(1, 1));
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath::forRow(1, 1));
    EXPECT_TRUE(table->cellForRowAtIndexPath(IndexPath::forRow(1, 1))->isSelected());

    // Below the last row there is nothing to select.
    testsupport::click(viewport, QPoint(100, 44 * 8 + 10));
    // The seven rows end at 7 * 44 = 308, and the click at y 362 is below them but still inside
    // the viewport. The earlier selection is left as it was.
    EXPECT_EQ(rows->selections.size(), 1u);

    // A drag scrolls, it does not select.
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(100, 20));
    // The pointer goes from row 0 to y 120 in row 2, so neither the row pressed nor the row
    // released on may be selected.
    QTest::mouseMove(viewport, QPoint(100, 120));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(100, 120));
    EXPECT_EQ(rows->selections.size(), 1u);

    // A tap of a finger selects as a click does.
    const std::unique_ptr<QPointingDevice> finger(QTest::createTouchDevice());
    QPointingDevice* screen = finger.get();
    QTest::touchEvent(viewport, screen).press(0, QPoint(50, 10));
    QTest::touchEvent(viewport, screen).release(0, QPoint(50, 10));
    testsupport::settle();
    ASSERT_EQ(rows->selections.size(), 2u);
    EXPECT_EQ(rows->selections.back(), IndexPath::forRow(0, 0));
    // One row is selected at a time: the tap on row (0, 0) takes the selection away from (1, 1).
    EXPECT_FALSE(table->cellForRowAtIndexPath(IndexPath::forRow(1, 1))->isSelected());
}

TEST_F(ShownTable, AFingerDragsTheRowsAlongWithoutSelecting)
{
    serve({100});
    show();
    QWidget* viewport = table->viewport();
    const std::unique_ptr<QPointingDevice> finger(QTest::createTouchDevice());
    QPointingDevice* screen = finger.get();
    QTest::touchEvent(viewport, screen).press(0, QPoint(50, 400));
    QTest::touchEvent(viewport, screen).move(0, QPoint(50, 300));
    QTest::touchEvent(viewport, screen).move(0, QPoint(50, 180));
    QTest::touchEvent(viewport, screen).release(0, QPoint(50, 180));
    testsupport::settle();
    // The finger moved up from 400 to 180, so the content follows by 220 points. 220 / 44 = 5
    // makes row 5 the topmost, and no momentum is added after the release.
    EXPECT_EQ(table->contentOffset(), 220);
    EXPECT_TRUE(rows->selections.empty());
    EXPECT_EQ(textsByTop().begin()->second, QStringLiteral("0.5"));
}

TEST_F(ShownTable, ReusedCellsAreHandedOutAgainAfterScrollingAway)
{
    serve({40});
    show();
    // Weak pointers, so that the test itself does not keep the cells alive. A cell found again
    // later was kept by the table.
    std::vector<std::weak_ptr<TableViewCell>> first;
    for (const auto& cell : table->visibleCells())
        first.push_back(cell);
    // Rows 20 to 29 share none with rows 0 to 9, so each of the first cells leaves the screen and
    // can be handed out again.
    table->setContentOffset(44 * 20);
    int reused = 0;
    for (const auto& cell : table->visibleCells())
        for (const auto& old : first)
            reused += old.lock() == cell;
    // Ten visible cells, each matching one of the first ten. A cell that had been destroyed would
    // lock to null and match nothing.
    EXPECT_EQ(reused, 10);
    EXPECT_EQ(textsByTop().begin()->second, QStringLiteral("0.20"));
}

TEST_F(ShownTable, DequeueingAnIdentifierWithoutAClassFailsNamingIt)
{
    serve({1});
    try {
        // serve() registers only "Row", so there is no class from which to make this cell.
        table->dequeueReusableCellWithIdentifier(QStringLiteral("Missing"), IndexPath::forRow(0, 0));
        FAIL() << "no exception";
    } catch (const foundation::Exception& error) {
        EXPECT_NE(std::string(error.reason()).find("\"Missing\""), std::string::npos) << error.reason();
    }
}

TEST_F(ShownTable, ATableWhoseDataSourceWentHasNoRows)
{
    serve({5});
    show();
    EXPECT_EQ(table->visibleCells().size(), 5u);
    // Drops the last owner: the table refers to its data source and delegate without keeping them
    // alive.
    rows.reset();
    table->reloadData();
    EXPECT_EQ(table->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(table->visibleCells().empty());
}

TEST_F(ShownTable, ReloadDataAsksAgainAndClearsTheSelection)
{
    serve({5});
    show();
    testsupport::click(table->viewport(), QPoint(10, 10));
    ASSERT_TRUE(table->indexPathForSelectedRow());
    rows->sections = {2};
    table->reloadData();
    // There is one section, so each load asks one row count: one when shown and one for the
    // reload.
    EXPECT_EQ(rows->rowCountQuestions, 2);
    EXPECT_EQ(table->visibleCells().size(), 2u);
    EXPECT_FALSE(table->indexPathForSelectedRow());
    // Two rows take 88 of the 440 points, so there is nothing to scroll.
    EXPECT_EQ(table->scrollArea()->verticalScrollBar()->maximum(), 0);
}

} // namespace
