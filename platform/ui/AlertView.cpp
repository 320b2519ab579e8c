/*
 * Builds modal alerts on a frameless dialog and keeps them alive while they are up. show() puts a
 * shared pointer to the alert in a list private to this code; being on that list is what
 * isVisible() means, whatever the dialog's own state. The dialog is built at the first show() and
 * used again at later ones. Button presses, Escape and direct calls all end in
 * dismissWithClickedButtonIndex(), which takes the alert off the list, hides the dialog and then
 * tells the delegate, if it still exists.
 */
#include <ui/AlertView.h>

#include <ui/Appearance.h>

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {
namespace {

// The alerts on screen hold themselves here until a button closes them.
std::vector<std::shared_ptr<AlertView>>& shownAlerts()
{
    static std::vector<std::shared_ptr<AlertView>> alerts;
    return alerts;
}

constexpr int kAlertWidth = 300;

} // namespace

std::shared_ptr<AlertView> AlertView::create(QString title, QString message, std::weak_ptr<AlertViewDelegate> delegate,
    QString cancelButtonTitle, std::vector<QString> otherButtonTitles)
{
    // The constructor is private, so std::make_shared could not reach it.
    return std::shared_ptr<AlertView>(new AlertView(std::move(title), std::move(message), std::move(delegate),
        std::move(cancelButtonTitle), std::move(otherButtonTitles)));
}

AlertView::AlertView(QString title, QString message, std::weak_ptr<AlertViewDelegate> delegate,
    QString cancelButtonTitle, std::vector<QString> otherButtonTitles)
    : title_(std::move(title))
    , message_(std::move(message))
    , delegate_(std::move(delegate))
    , hasCancelButton_(!cancelButtonTitle.isEmpty())
{
    // An empty cancel title means no cancel button, and the others then start at 0. "Cancel" with
    // {"Retry"} gives Cancel 0 and Retry 1; an empty title with {"OK"} gives OK 0 and a
    // cancelButtonIndex() of -1.
    if (hasCancelButton_)
        buttonTitles_.push_back(std::move(cancelButtonTitle));
    for (QString& other : otherButtonTitles)
        buttonTitles_.push_back(std::move(other));
}

AlertView::~AlertView()
{
    // The dialog may be inside its own click handler: let Qt delete it when that returns.
    if (dialog_ && QCoreApplication::instance()) {
        // The handlers hold a plain pointer to this alert, and the dialog lives on until the event
        // loop deletes it, so they are cut off first.
        for (QPushButton* button : dialog_->findChildren<QPushButton*>())
            button->disconnect();
        dialog_->disconnect();
        dialog_->deleteLater();
    }
}

void AlertView::show()
{
    if (isVisible())
        return;
    if (!dialog_)
        buildDialog();
    // Needs an alert owned by a shared pointer, which create() ensures. From here on the caller
    // may drop its own pointer.
    shownAlerts().push_back(shared_from_this());
    // The size must be settled before the centring below uses it. A dialog 300 wide has its centre
    // at 149, so over a window centred at x = 500 its left edge goes to 351.
    dialog_->adjustSize();
    if (const QWidget* over = QApplication::activeWindow())
        dialog_->move(over->geometry().center() - dialog_->rect().center());
    dialog_->open();
}

bool AlertView::isVisible() const
{
    const auto& alerts = shownAlerts();
    return std::any_of(alerts.begin(), alerts.end(), [this](const auto& alert) { return alert.get() == this; });
}

void AlertView::dismissWithClickedButtonIndex(int buttonIndex)
{
    // A second call for the same showing ends here, so the delegate hears of one button at most.
    if (!isVisible())
        return;
    // The list may hold the last pointer to this alert; without this one, the erase below would
    // destroy it in the middle of the call.
    const std::shared_ptr<AlertView> keep = shared_from_this();
    auto& alerts = shownAlerts();
    // Off the list before the delegate is told, so isVisible() is already false there and the
    // delegate can show the same alert again.
    alerts.erase(std::remove(alerts.begin(), alerts.end(), keep), alerts.end());
    dialog_->hide();
    if (const std::shared_ptr<AlertViewDelegate> delegate = delegate_.lock())
        delegate->alertViewClickedButtonAtIndex(*this, buttonIndex);
}

QString AlertView::buttonTitleAtIndex(int index) const
{
    // An index out of range, such as the -1 of an alert without a cancel button, gives a null
    // string.
    return index >= 0 && index < numberOfButtons() ? buttonTitles_[index] : QString();
}

std::vector<std::shared_ptr<AlertView>> AlertView::visibleAlerts()
{
    // A copy, so a caller can dismiss alerts while going through it.
    return shownAlerts();
}

void AlertView::buildDialog()
{
    // Owned by the alert alone: a parent window could take the dialog with it while shown.
    dialog_ = new QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
    dialog_->setObjectName(QStringLiteral("alert"));
    // Only the rounded panel is drawn; its corners show what lies behind.
    dialog_->setAttribute(Qt::WA_TranslucentBackground);
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setWindowTitle(title_);
    dialog_->setFixedWidth(kAlertWidth);
    // The panel is picked by its object name because labels and the separator line are QFrames
    // too, and a plain QFrame rule would give them the border and rounded corners as well.
    dialog_->setStyleSheet(
        QStringLiteral("QFrame#alertPanel { background: #F9F9F9; border: 1px solid %1; border-radius: 14px; }"
                       "QLabel { color: %2; background: transparent; }"
                       "QPushButton { border: none; background: transparent; color: %3; font-size: 16px; "
                       "padding: 11px; }"
                       "QPushButton:pressed { background: #E5E5EA; }")
            .arg(appearance::kSeparator.name(), appearance::kText.name(), appearance::kAccent.name()));

    auto* outer = new QVBoxLayout(dialog_);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QFrame(dialog_);
    panel->setObjectName(QStringLiteral("alertPanel"));
    outer->addWidget(panel);
    auto* layout = new QVBoxLayout(panel);
    // The margin of 1 at the sides and the bottom keeps the separator line and the buttons off the
    // panel's border.
    layout->setContentsMargins(1, 18, 1, 1);
    layout->setSpacing(6);
    auto* title = new QLabel(title_, panel);
    title->setObjectName(QStringLiteral("alertTitle"));
    // Without this, Qt would guess the format and could render markup in the text instead of
    // showing it as written.
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignCenter);
    title->setFont(appearance::titleFont());
    layout->addWidget(title);
    auto* message = new QLabel(message_, panel);
    message->setObjectName(QStringLiteral("alertMessage"));
    message->setTextFormat(Qt::PlainText);
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    message->setContentsMargins(16, 0, 16, 12);
    layout->addWidget(message);

    auto* rule = new QFrame(panel);
    rule->setFixedHeight(1);
    rule->setStyleSheet(QStringLiteral("background: %1;").arg(appearance::kSeparator.name()));
    layout->addWidget(rule);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    for (int index = 0; index < numberOfButtons(); ++index) {
        auto* button = new QPushButton(buttonTitles_[index], panel);
        button->setObjectName(QStringLiteral("alertButton%1").arg(index));
        button->setCursor(Qt::PointingHandCursor);
        // Without a cancel button the index compared with is -1, so no button is made bold here.
        if (index == cancelButtonIndex()) {
            QFont bold = button->font();
            bold.setWeight(QFont::DemiBold);
            button->setFont(bold);
            button->setDefault(true);
        }
        // The dialog is the context object, as the alert is no QObject; the connection ends with
        // the dialog.
        QObject::connect(
            button, &QPushButton::clicked, dialog_, [this, index] { dismissWithClickedButtonIndex(index); });
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    // Escape closes the alert as its cancel button would.
    QObject::connect(dialog_, &QDialog::rejected, dialog_, [this] {
        // QDialog has hidden itself by now, but the alert is still listed and its delegate not yet
        // told. An alert without a cancel button reports index -1.
        if (isVisible())
            dismissWithClickedButtonIndex(cancelButtonIndex());
    });
}

} // namespace ui
