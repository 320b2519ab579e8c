#include <ui/NavigationBar.h>

#include <ui/Appearance.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QToolButton>

#include <algorithm>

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
        bar_.leftButton_->move(4, (height() - bar_.leftButton_->height()) / 2);
        bar_.rightButton_->move(width() - bar_.rightButton_->width() - 4, (height() - bar_.rightButton_->height()) / 2);
        auto widthOf = [](const QToolButton* button) {
            return button->isVisibleTo(button->parentWidget()) ? button->width() + 8 : 0;
        };
        const int side
            = std::max({widthOf(bar_.backButton_), widthOf(bar_.leftButton_), widthOf(bar_.rightButton_), 60});
        bar_.titleLabel_->setGeometry(side, 0, std::max(0, width() - 2 * side), height());
    }

private:
    NavigationBar& bar_;
};

NavigationBar::NavigationBar()
    : View(std::unique_ptr<QWidget>())
{
    replaceWidget(std::make_unique<BarWidget>(*this));
    backButton_ = makeButton(QStringLiteral("navigationBack"), back_);
    leftButton_ = makeButton(QStringLiteral("navigationLeft"), left_);
    rightButton_ = makeButton(QStringLiteral("navigationRight"), right_);
    titleLabel_ = new QLabel(widget());
    titleLabel_->setObjectName(QStringLiteral("navigationTitle"));
    titleLabel_->setAlignment(Qt::AlignCenter);
    titleLabel_->setTextFormat(Qt::PlainText);
    titleLabel_->setFont(appearance::titleFont());
    applyStyle();
}

QToolButton* NavigationBar::makeButton(const QString& objectName, std::function<void()>& handler)
{
    auto* button = new QToolButton(widget());
    button->setObjectName(objectName);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->hide();
    QObject::connect(button, &QToolButton::clicked, button, [&handler] {
        // A copy: the handler may replace itself.
        if (const std::function<void()> run = handler)
            run();
    });
    return button;
}

void NavigationBar::setLeftItem(const std::optional<QString>& title, std::function<void()> handler)
{
    if (title)
        backButton_->hide();
    setItem(leftButton_, left_, title, std::move(handler));
}

void NavigationBar::setRightItem(const std::optional<QString>& title, std::function<void()> handler)
{
    setItem(rightButton_, right_, title, std::move(handler));
}

void NavigationBar::setItem(QToolButton* button, std::function<void()>& slot, const std::optional<QString>& title,
    std::function<void()> handler)
{
    slot = std::move(handler);
    button->setText(title.value_or(QString()));
    button->adjustSize();
    button->setVisible(title.has_value());
    relayout();
}

void NavigationBar::relayout()
{
    QResizeEvent relayout(widget()->size(), widget()->size());
    QCoreApplication::sendEvent(widget(), &relayout);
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
    backButton_->setVisible(title.has_value() && !leftButton_->isVisibleTo(widget()));
    relayout();
}

void NavigationBar::applyStyle()
{
    const bool black = barStyle_ == BarStyle::Black;
    QPalette colours = titleLabel_->palette();
    colours.setColor(QPalette::WindowText, black ? QColor(Qt::white) : appearance::kText);
    titleLabel_->setPalette(colours);
    const QString buttonStyle
        = QStringLiteral("QToolButton { color: %1; border: none; font-size: 16px; padding: 6px; }")
              .arg((black ? QColor(Qt::white) : appearance::kAccent).name());
    for (QToolButton* button : {backButton_, leftButton_, rightButton_})
        button->setStyleSheet(buttonStyle);
    widget()->update();
}

} // namespace ui
