// One row of a table: a text label and an accessory at the right end. Tables reuse their
// cells: a cell that scrolls out of sight is handed out again for another row.
#pragma once

#include <ui/View.h>

#include <QString>

#include <memory>

namespace ui {

class Label;

enum class TableViewCellAccessoryType {
    None = 0,
    DisclosureIndicator = 1, // a chevron: the row opens another screen
};

class TableViewCell : public View {
public:
    // A cell in the default style: one text label, no detail text.
    explicit TableViewCell(QString reuseIdentifier = {});
    ~TableViewCell() override;

    const QString& reuseIdentifier() const { return reuseIdentifier_; }
    const std::shared_ptr<Label>& textLabel() const { return textLabel_; }

    TableViewCellAccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(TableViewCellAccessoryType type);

    bool isSelected() const { return selected_; }
    void setSelected(bool selected);

    // Called before the table hands the cell out again.
    virtual void prepareForReuse();

    // Places the label beside the accessory; run whenever the cell's size changes.
    virtual void layoutSubviews();

private:
    QString reuseIdentifier_;
    std::shared_ptr<Label> textLabel_;
    TableViewCellAccessoryType accessoryType_ = TableViewCellAccessoryType::None;
    bool selected_ = false;
};

} // namespace ui
