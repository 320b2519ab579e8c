#include <ui/NavigationBar.h>

#include <ui/Appearance.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QToolButton>

namespace ui {

// Paints the bar and keeps the title centred on the whole bar, whatever the back control's width.
class NavigationBar::BarWidget : public QWidget {
public:
    explicit BarWidget(NavigationBar& bar)
        : bar_(bar)
    {
        setFixedHeight(appearance::kNavigationBarHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const bool black = bar_.barStyle() == BarStyle::Black;
        painter.fillRect(rect(), black ? appearance::kBarBlack : appearance::kBarDefault);
        painter.fillRect(QRect(0, height() - 1, width(), 1), black ? QColor(0, 0, 0) : appearance::kSeparator);
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        bar_.backButton_->move(4, (height() - bar_.backButton_->height()) / 2);
        const int side = std::max(bar_.backButton_->isVisible() ? bar_.backButton_->width() + 8 : 0, 60);
        bar_.titleLabel_->setGeometry(side, 0, std::max(0, width() - 2 * side), height());
    }

private:
    NavigationBar& bar_;
};

NavigationBar::NavigationBar()
    : View(std::unique_ptr<QWidget>())
{
    replaceWidget(std::make_unique<BarWidget>(*this));
    backButton_ = new QToolButton(widget());
    backButton_->setObjectName(QStringLiteral("navigationBack"));
    backButton_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    backButton_->setAutoRaise(true);
    backButton_->setCursor(Qt::PointingHandCursor);
    backButton_->hide();
    QObject::connect(backButton_, &QToolButton::clicked, backButton_, [this] {
        if (back_)
            back_();
    });
    titleLabel_ = new QLabel(widget());
    titleLabel_->setObjectName(QStringLiteral("navigationTitle"));
    titleLabel_->setAlignment(Qt::AlignCenter);
    titleLabel_->setTextFormat(Qt::PlainText);
    titleLabel_->setFont(appearance::titleFont());
    applyStyle();
}

void NavigationBar::setBarStyle(BarStyle style)
{
    barStyle_ = style;
    applyStyle();
}

QString NavigationBar::title() const
{
    return titleLabel_->text();
}

void NavigationBar::setTitle(const QString& title)
{
    titleLabel_->setText(title);
}

void NavigationBar::setBackTitle(const std::optional<QString>& title)
{
    // A chevron, then the name of the screen the control goes back to.
    backButton_->setText(QStringLiteral("\u2039 ") + (title && !title->isEmpty() ? *title : QStringLiteral("Back")));
    backButton_->adjustSize();
    backButton_->setVisible(title.has_value());
    QResizeEvent relayout(widget()->size(), widget()->size());
    QCoreApplication::sendEvent(widget(), &relayout);
}

void NavigationBar::applyStyle()
{
    const bool black = barStyle_ == BarStyle::Black;
    QPalette colours = titleLabel_->palette();
    colours.setColor(QPalette::WindowText, black ? QColor(Qt::white) : appearance::kText);
    titleLabel_->setPalette(colours);
    backButton_->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none; font-size: 16px; padding: 6px; }")
                                   .arg((black ? QColor(Qt::white) : appearance::kAccent).name()));
    widget()->update();
}

} // namespace ui
