// A scrolling list of rows. The table asks its data source only for the rows it shows and
// reuses the cells of rows that scroll out of sight; a click or a tap on a row selects it and
// tells the delegate.
#pragma once

#include <ui/IndexPath.h>
#include <ui/TableViewCell.h>
#include <ui/View.h>

#include <QPoint>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QAbstractScrollArea;

namespace ui {

class TableView;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSectionsInTableView(TableView& /*table*/) { return 1; }
    virtual int tableViewNumberOfRowsInSection(TableView& table, int section) = 0;
    virtual std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& indexPath)
        = 0;
};

class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;
    virtual void tableViewDidSelectRowAtIndexPath(TableView& /*table*/, const IndexPath& /*indexPath*/) { }
};

class TableView : public View {
public:
    TableView();
    ~TableView() override;

    // Neither is held: the table asks them while they exist.
    void setDataSource(std::weak_ptr<TableViewDataSource> dataSource);
    std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDelegate(std::weak_ptr<TableViewDelegate> delegate);
    std::shared_ptr<TableViewDelegate> delegate() const { return delegate_.lock(); }

    // Cells of Cell (a TableViewCell made from its reuse identifier) for that identifier.
    // Registering again replaces the class and keeps the cells already made.
    template <class Cell> void registerClass(const QString& identifier)
    {
        cellFactories_[identifier]
            = [](const QString& reuseIdentifier) { return std::make_shared<Cell>(reuseIdentifier); };
    }
    bool hasRegisteredClass(const QString& identifier) const { return cellFactories_.count(identifier) != 0; }

    // A cell of the reuse queue for the identifier, or a new one of the registered class.
    // Raises foundation::Exception when no class is registered for the identifier.
    std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(
        const QString& identifier, const IndexPath& indexPath);

    // Forgets the rows and cells shown and asks the data source again when next shown.
    void reloadData();

    int numberOfSections();
    int numberOfRowsInSection(int section);
    std::vector<std::shared_ptr<TableViewCell>> visibleCells() const;
    // The cell showing that row, or none when the row is not shown.
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(const IndexPath& indexPath) const;
    std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
    // The row under a point of the table's viewport, or none.
    std::optional<IndexPath> indexPathForRowAtPoint(const QPoint& point);
    // The row's rectangle in the viewport's coordinates (it may lie outside the viewport).
    QRect rectForRowAtIndexPath(const IndexPath& indexPath);

    int rowHeight() const { return rowHeight_; }
    void setRowHeight(int height);
    // How far the content is scrolled down, in points.
    int contentOffset() const;
    void setContentOffset(int offset);
    void scrollToRowAtIndexPath(const IndexPath& indexPath);
    // Room kept free above the rows, in points, for a control shown there (pull-to-refresh).
    int contentInsetTop() const { return contentInsetTop_; }
    void setContentInsetTop(int inset);

    // Lays the shown rows out now instead of at the next scroll or resize.
    void layoutIfNeeded();

    QAbstractScrollArea* scrollArea() const;
    QWidget* viewport() const;

    // Selects the row at that point of the viewport and tells the delegate (a click or a tap).
    void selectRowAtPoint(const QPoint& point);

private:
    class ScrollArea;
    friend class ScrollArea;

    void loadDataIfNeeded();
    int totalRows();
    IndexPath indexPathForFlatRow(int flatRow) const;
    int flatRow(const IndexPath& indexPath) const;
    void enqueue(const std::shared_ptr<TableViewCell>& cell);
    void updateScrollRange();

    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> delegate_;
    std::map<QString, std::function<std::shared_ptr<TableViewCell>(const QString&)>> cellFactories_;
    std::map<QString, std::vector<std::shared_ptr<TableViewCell>>> reuseQueues_;
    std::map<int, std::shared_ptr<TableViewCell>> visibleCells_; // by flat row
    bool dataLoaded_ = false;
    std::vector<int> sectionStarts_; // flat row of each section's first row, then the total
    std::optional<IndexPath> selected_;
    int rowHeight_;
    int contentInsetTop_ = 0;
    bool layingOut_ = false;
    ScrollArea* scrollArea_;
};

} // namespace ui
