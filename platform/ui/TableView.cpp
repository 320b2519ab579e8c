/*
 * Keeps cells only for the rows in the viewport and recycles them as the list scrolls. Scrolling,
 * resizing and showing the inner scroll area all lead to layoutIfNeeded, which loads the row
 * counts if they are stale, sets the scroll range, queues cells that left and asks the data source
 * for those that came in. Inside, a row is a flat number running across all sections, and
 * sectionStarts_ converts between it and an IndexPath. Clicks and taps end in selectRowAtPoint,
 * which marks the cell before it tells the delegate.
 */
#include <ui/TableView.h>

#include <ui/Appearance.h>

#include <foundation/Exception.h>

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTouchEvent>

#include <algorithm>

namespace ui {
namespace {

// A press and release further apart than this are a drag, not a click or a tap.
constexpr int kTapSlopPoints = 10;

} // namespace

// The widget of a table: scroll bars around a viewport that holds the cells shown.
class TableView::ScrollArea : public QAbstractScrollArea {
public:
    explicit ScrollArea(TableView& table)
        : table_(&table)
    {
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        QPalette colours = viewport()->palette();
        colours.setColor(QPalette::Window, appearance::kBackground);
        viewport()->setPalette(colours);
        viewport()->setAutoFillBackground(true);
        viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
        // A slim indicator of the position rather than a desktop scroll bar with arrows.
        verticalScrollBar()->setStyleSheet(
            QStringLiteral("QScrollBar:vertical { background: transparent; width: 8px; margin: 2px 2px 2px 0; }"
                           "QScrollBar::handle:vertical { background: rgba(0, 0, 0, 90); border-radius: 3px; "
                           "min-height: 36px; }"
                           "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                           "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
    }

    // The table is going: nothing may reach it from here on.
    void detach() { table_ = nullptr; }

    // The margin shrinks the viewport itself, so row positions still count from its top and the
    // offset arithmetic needs no inset.
    void setTopMargin(int top) { setViewportMargins(0, top, 0, 0); }

protected:
    void scrollContentsBy(int, int) override
    {
        if (table_)
            table_->layoutIfNeeded();
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QAbstractScrollArea::resizeEvent(event);
        if (table_)
            table_->layoutIfNeeded();
    }

    // layoutIfNeeded does nothing while the table is not visible, so changes made until then are
    // laid out here.
    void showEvent(QShowEvent* event) override
    {
        QAbstractScrollArea::showEvent(event);
        if (table_)
            table_->layoutIfNeeded();
    }

    // A finger drags the rows along; a touch that does not move is a tap on its row.
    bool viewportEvent(QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel: {
            auto* touch = static_cast<QTouchEvent*>(event);
            // Qt offers an unaccepted touch again as mouse events, which would select the row
            // through the mouse handlers as well.
            touch->accept();
            if (!table_ || touch->points().isEmpty())
                return true;
            const QPoint at = touch->points().first().position().toPoint();
            if (event->type() == QEvent::TouchBegin) {
                touchStart_ = at;
                touchStartOffset_ = verticalScrollBar()->value();
                dragging_ = false;
            } else if (touchStart_ && event->type() == QEvent::TouchUpdate) {
                // The flag stays set once the slop is passed, so a finger that returns to its
                // start is no tap. Started at y 200 with offset 100, a finger at y 170 sets 100 -
                // (170 - 200) = 130.
                dragging_ = dragging_ || (at - *touchStart_).manhattanLength() > kTapSlopPoints;
                if (dragging_)
                    verticalScrollBar()->setValue(touchStartOffset_ - (at.y() - touchStart_->y()));
            } else if (touchStart_ && event->type() == QEvent::TouchEnd) {
                const bool isTap = !dragging_ && (at - *touchStart_).manhattanLength() <= kTapSlopPoints;
                touchStart_.reset();
                if (isTap)
                    table_->selectRowAtPoint(at);
            } else {
                touchStart_.reset();
            }
            return true;
        }
        default: return QAbstractScrollArea::viewportEvent(event);
        }
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            pressedAt_ = event->position().toPoint();
        event->accept();
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        event->accept();
        if (event->button() != Qt::LeftButton || !pressedAt_ || !table_)
            return;
        const QPoint released = event->position().toPoint();
        // Moving 6 across and 4 down adds up to 10 and still selects; 7 and 4 make 11 and do not.
        const bool isTap = (released - *pressedAt_).manhattanLength() <= kTapSlopPoints;
        pressedAt_.reset();
        if (isTap)
            table_->selectRowAtPoint(released);
    }

private:
    TableView* table_;
    std::optional<QPoint> pressedAt_;
    std::optional<QPoint> touchStart_;
    int touchStartOffset_ = 0;
    bool dragging_ = false;
};

// The scroll area needs a reference to the table, so the base starts with no widget and is given
// it here. The base owns it; scrollArea_ is a borrowed pointer.
TableView::TableView()
    : View(std::unique_ptr<QWidget>())
    , rowHeight_(appearance::kRowHeight)
{
    auto scrollArea = std::make_unique<ScrollArea>(*this);
    scrollArea_ = scrollArea.get();
    replaceWidget(std::move(scrollArea));
}

TableView::~TableView()
{
    // The base class deletes the widget after this class's members are gone, and events sent
    // meanwhile must not reach them. If Qt has already destroyed the widget, scrollArea_ dangles
    // and must not be used.
    if (widget())
        scrollArea_->detach();
}

// Only marks the counts as stale; cells already shown stay until reloadData or until a layout
// finds their rows out of view.
void TableView::setDataSource(std::weak_ptr<TableViewDataSource> dataSource)
{
    dataSource_ = std::move(dataSource);
    dataLoaded_ = false;
}

void TableView::setDelegate(std::weak_ptr<TableViewDelegate> delegate)
{
    delegate_ = std::move(delegate);
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(const QString& identifier, const IndexPath&)
{
    const auto factory = cellFactories_.find(identifier);
    if (factory == cellFactories_.end())
        throw foundation::Exception("TableViewError",
            "no cell class is registered for the reuse identifier \"" + identifier.toStdString() + "\"");
    std::vector<std::shared_ptr<TableViewCell>>& queue = reuseQueues_[identifier];
    if (!queue.empty()) {
        std::shared_ptr<TableViewCell> cell = std::move(queue.back());
        queue.pop_back();
        cell->prepareForReuse();
        return cell;
    }
    std::shared_ptr<TableViewCell> cell = factory->second(identifier);
    // Hidden until the layout has given it a frame, so it does not flash up in the wrong place.
    cell->setHidden(true);
    adoptSubview(cell, viewport());
    return cell;
}

// The shown cells are queued first so that the layout can hand them out again. While the table is
// not visible that layout returns at once, and the next query or show loads the counts.
void TableView::reloadData()
{
    while (!visibleCells_.empty()) {
        enqueue(visibleCells_.begin()->second);
        visibleCells_.erase(visibleCells_.begin());
    }
    dataLoaded_ = false;
    selected_.reset();
    layoutIfNeeded();
}

int TableView::numberOfSections()
{
    loadDataIfNeeded();
    return static_cast<int>(sectionStarts_.size()) - 1;
}

int TableView::numberOfRowsInSection(int section)
{
    loadDataIfNeeded();
    if (section < 0 || section + 1 >= static_cast<int>(sectionStarts_.size()))
        return 0;
    return sectionStarts_[section + 1] - sectionStarts_[section];
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() const
{
    std::vector<std::shared_ptr<TableViewCell>> cells;
    cells.reserve(visibleCells_.size());
    for (const auto& [row, cell] : visibleCells_)
        cells.push_back(cell);
    return cells;
}

// An unknown section maps to -1, which is never a key, so the answer is null. The same holds
// before the first load, when sectionStarts_ is empty.
std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(const IndexPath& indexPath) const
{
    const auto found = visibleCells_.find(flatRow(indexPath));
    return found == visibleCells_.end() ? nullptr : found->second;
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(const QPoint& point)
{
    loadDataIfNeeded();
    const int y = point.y() + contentOffset();
    // Negative y is refused before the division, because -10 / 44 truncates to 0 and would hit the
    // first row. With 44-point rows and offset 100, y 50 gives 150 / 44, row 3.
    if (y < 0 || point.x() < 0 || point.x() >= viewport()->width())
        return std::nullopt;
    const int row = y / rowHeight_;
    if (row >= totalRows())
        return std::nullopt;
    return indexPathForFlatRow(row);
}

QRect TableView::rectForRowAtIndexPath(const IndexPath& indexPath)
{
    loadDataIfNeeded();
    return QRect(0, flatRow(indexPath) * rowHeight_ - contentOffset(), viewport()->width(), rowHeight_);
}

void TableView::setRowHeight(int height)
{
    // Row numbers come from dividing by this height, so it must not be 0.
    rowHeight_ = std::max(1, height);
    layoutIfNeeded();
}

int TableView::contentOffset() const
{
    return scrollArea_->verticalScrollBar()->value();
}

void TableView::setContentOffset(int offset)
{
    // The bar clamps to its range, which may be stale or, before the first layout, not yet set. A
    // changed value then brings the layout through scrollContentsBy.
    updateScrollRange();
    scrollArea_->verticalScrollBar()->setValue(offset);
}

void TableView::setContentInsetTop(int inset)
{
    inset = std::max(0, inset);
    if (inset == contentInsetTop_)
        return;
    contentInsetTop_ = inset;
    scrollArea_->setTopMargin(inset);
    layoutIfNeeded();
}

void TableView::scrollToRowAtIndexPath(const IndexPath& indexPath)
{
    loadDataIfNeeded();
    setContentOffset(flatRow(indexPath) * rowHeight_);
}

void TableView::layoutIfNeeded()
{
    // Setting the scroll range can move the bar and call back into here. The flag stops that
    // nested pass, and Done clears it even when an exception ends the layout.
    if (layingOut_ || !widget() || !widget()->isVisible())
        return;
    layingOut_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{layingOut_};

    loadDataIfNeeded();
    updateScrollRange();
    // Read only after the range is set, which may have clamped it.
    const int offset = contentOffset();
    const int height = viewport()->height();
    const int width = viewport()->width();
    const int total = totalRows();
    const int first = offset / rowHeight_;
    // With 44-point rows, offset 100 and height 400, the rows run from 100 / 44 = 2 to 499 / 44 =
    // 11. The - 1 leaves out a row that starts exactly at the lower edge. An empty viewport or
    // table gives -1, so every cell is queued and none is asked for.
    const int last = height > 0 ? std::min(total - 1, (offset + height - 1) / rowHeight_) : -1;

    // Cells that left are queued first, so the loop below can reuse them in the same pass.
    for (auto it = visibleCells_.begin(); it != visibleCells_.end();) {
        if (it->first < first || it->first > last) {
            enqueue(it->second);
            it = visibleCells_.erase(it);
        } else {
            ++it;
        }
    }
    const std::shared_ptr<TableViewDataSource> source = dataSource_.lock();
    for (int row = first; row <= last && source; ++row) {
        std::shared_ptr<TableViewCell>& cell = visibleCells_[row];
        const IndexPath indexPath = indexPathForFlatRow(row);
        if (!cell) {
            cell = source->tableViewCellForRowAtIndexPath(*this, indexPath);
            if (!cell) {
                // The lookup by operator[] made an empty slot; it is removed because readers of
                // visibleCells_ use its cells without a null check.
                visibleCells_.erase(row);
                throw foundation::Exception("TableViewError", "the data source gave no cell for a row");
            }
            // A cell that the data source made itself, not through the reuse queue, is not yet a
            // subview.
            if (cell->superview() != this)
                adoptSubview(cell, viewport());
        }
        // A reused cell still carries its old row's place, so state and frame are set on every
        // pass and the cell is shown last.
        cell->setSelected(selected_ == indexPath);
        cell->setFrame(QRect(0, row * rowHeight_ - offset, width, rowHeight_));
        cell->setHidden(false);
    }
}

QAbstractScrollArea* TableView::scrollArea() const
{
    return scrollArea_;
}

QWidget* TableView::viewport() const
{
    return scrollArea_->viewport();
}

void TableView::selectRowAtPoint(const QPoint& point)
{
    const std::optional<IndexPath> indexPath = indexPathForRowAtPoint(point);
    if (!indexPath)
        return;
    // The previous cell is missing when its row has scrolled away; the layout sets the right state
    // when that row returns.
    if (selected_)
        if (const std::shared_ptr<TableViewCell> previous = cellForRowAtIndexPath(*selected_))
            previous->setSelected(false);
    selected_ = indexPath;
    if (const std::shared_ptr<TableViewCell> cell = cellForRowAtIndexPath(*indexPath))
        cell->setSelected(true);
    // The delegate may let the table go while it handles the selection.
    const std::shared_ptr<View> keep = weak_from_this().lock();
    if (const std::shared_ptr<TableViewDelegate> delegate = delegate_.lock())
        delegate->tableViewDidSelectRowAtIndexPath(*this, *indexPath);
}

void TableView::loadDataIfNeeded()
{
    if (dataLoaded_)
        return;
    // Set before the source is asked, so that a source that queries the table while answering does
    // not start the load again.
    dataLoaded_ = true;
    sectionStarts_.assign(1, 0);
    const std::shared_ptr<TableViewDataSource> source = dataSource_.lock();
    if (!source)
        return;
    const int sections = std::max(0, source->numberOfSectionsInTableView(*this));
    for (int section = 0; section < sections; ++section) {
        const int rows = std::max(0, source->tableViewNumberOfRowsInSection(*this, section));
        // Sections of 3, 0 and 5 rows give {0, 3, 3, 8}.
        sectionStarts_.push_back(sectionStarts_.back() + rows);
    }
}

int TableView::totalRows()
{
    loadDataIfNeeded();
    return sectionStarts_.back();
}

IndexPath TableView::indexPathForFlatRow(int row) const
{
    // The last section whose first row is at or before this row (empty sections are skipped).
    const auto next = std::upper_bound(sectionStarts_.begin(), sectionStarts_.end() - 1, row);
    // With {0, 3, 3, 8}, row 3 finds no greater start among the first three entries, so next is at
    // index 3: section 2, row 0. The row passed in must be at least 0 and below the total.
    const int section = static_cast<int>(next - sectionStarts_.begin()) - 1;
    return IndexPath::forRow(row - sectionStarts_[section], section);
}

// Reads sectionStarts_ without loading it, so callers that need fresh counts call loadDataIfNeeded
// first. An unknown section gives -1.
int TableView::flatRow(const IndexPath& indexPath) const
{
    if (indexPath.section < 0 || indexPath.section + 1 >= static_cast<int>(sectionStarts_.size()))
        return -1;
    return sectionStarts_[indexPath.section] + indexPath.row;
}

// A queued cell stays a hidden child of the viewport, ready to be placed again. One without a
// reuse identifier is not queued, and the table lets go of it.
void TableView::enqueue(const std::shared_ptr<TableViewCell>& cell)
{
    cell->setHidden(true);
    if (cell->reuseIdentifier().isEmpty())
        cell->removeFromSuperview();
    else
        reuseQueues_[cell->reuseIdentifier()].push_back(cell);
}

void TableView::updateScrollRange()
{
    QScrollBar* bar = scrollArea_->verticalScrollBar();
    const int height = viewport()->height();
    // 20 rows of 44 points in a 400-point viewport give 0 to 480, so the last row stops at the
    // lower edge. When all rows fit, the range is 0 to 0.
    bar->setRange(0, std::max(0, totalRows() * rowHeight_ - height));
    bar->setPageStep(std::max(1, height));
    bar->setSingleStep(rowHeight_);
}

} // namespace ui
