/*
 * Draws one table row and places its label. The cell holds the state and its CellWidget reads that
 * state back when painting, so a setter that changes the look must ask the widget for an update. A
 * resize of the widget comes back to the cell as layoutSubviews.
 */
#include <ui/TableViewCell.h>

#include <ui/Appearance.h>
#include <ui/Label.h>

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace ui {
namespace {

// Draws the row's background, its selection, the separator below it and the accessory.
class CellWidget : public QWidget {
public:
    explicit CellWidget(TableViewCell& cell)
        : cell_(cell)
    {
        // Qt no longer clears the widget before painting, so paintEvent must cover the whole
        // rectangle, as its first fillRect does.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), cell_.isSelected() ? appearance::kRowSelected : appearance::kRowBackground);
        painter.fillRect(
            QRect(appearance::kRowInset, height() - 1, width() - appearance::kRowInset, 1), appearance::kSeparator);
        if (cell_.accessoryType() == TableViewCellAccessoryType::DisclosureIndicator) {
            painter.setRenderHint(QPainter::Antialiasing);
            QPen pen(appearance::kChevron, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            painter.setPen(pen);
            // The tip lies at x + 3, 1 point short of the inset; half the 2-point pen fills that
            // point.
            const qreal x = width() - appearance::kRowInset - 4.0;
            const qreal y = height() / 2.0;
            QPainterPath chevron;
            chevron.moveTo(x - 4.0, y - 7.0);
            chevron.lineTo(x + 3.0, y);
            chevron.lineTo(x - 4.0, y + 7.0);
            painter.drawPath(chevron);
        }
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        cell_.layoutSubviews();
    }

private:
    TableViewCell& cell_;
};

} // namespace

TableViewCell::TableViewCell(QString reuseIdentifier)
    : View(std::unique_ptr<QWidget>())
    , reuseIdentifier_(std::move(reuseIdentifier))
    , textLabel_(std::make_shared<Label>())
{
    // The widget paints from this cell, so it is made once the cell exists.
    replaceWidget(std::make_unique<CellWidget>(*this));
    // Clicks pass through the cell and its label to the table's viewport, which finds the row from
    // the position.
    widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
    textLabel_->label()->setFont(appearance::rowFont());
    addSubview(textLabel_);
}

TableViewCell::~TableViewCell() = default;

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type)
{
    if (accessoryType_ == type)
        return;
    accessoryType_ = type;
    // The accessory takes room from the label, so the label is placed again before the repaint.
    layoutSubviews();
    if (widget())
        widget()->update();
}

void TableViewCell::setSelected(bool selected)
{
    // The table sets this for each shown row on every layout; returning early spares a repaint per
    // scroll step.
    if (selected_ == selected)
        return;
    selected_ = selected;
    if (widget())
        widget()->update();
}

void TableViewCell::prepareForReuse()
{
    setSelected(false);
}

void TableViewCell::layoutSubviews()
{
    if (!widget())
        return;
    const int accessoryWidth = accessoryType_ == TableViewCellAccessoryType::None ? 0 : 24;
    const int inset = appearance::kRowInset;
    // With an inset of 16, a 320-point cell with a chevron leaves 320 - 32 - 24 = 264 for the
    // label. A cell too narrow for both gets a label of width 0.
    textLabel_->setFrame(
        QRect(inset, 0, std::max(0, widget()->width() - 2 * inset - accessoryWidth), widget()->height()));
}

} // namespace ui
