/*
 * Keeps the mail being written in message_ and sees it through to one outcome. The setters and the
 * user's edits both write message_, so it can be filled before the view exists, and loadView then
 * shows what it holds. send composes the message and starts a delivery; the delivery's callback
 * and cancel both end in finish, which lets the first outcome through to the delegate and drops
 * later ones. The delegate has to be set before that, as the outcome is not repeated.
 */
#include <mail/MailComposeViewController.h>

#include <mail/Sendmail.h>

#include <ui/Appearance.h>

#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace mail {
namespace {

// The line has no parent yet; it gets one when its row is added to the root's layout, and is then
// deleted with that widget.
QLineEdit* fieldLine(const QString& objectName)
{
    auto* line = new QLineEdit;
    line->setObjectName(objectName);
    line->setFrame(false);
    return line;
}

QFormLayout* fieldRow(const QString& label, QLineEdit* field)
{
    auto* row = new QFormLayout;
    row->setContentsMargins(ui::appearance::kRowInset, 10, ui::appearance::kRowInset, 10);
    row->setHorizontalSpacing(8);
    auto* name = new QLabel(label);
    QPalette colours = name->palette();
    colours.setColor(QPalette::WindowText, ui::appearance::kSecondaryText);
    name->setPalette(colours);
    row->addRow(name, field);
    return row;
}

QFrame* separator()
{
    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(ui::appearance::kSeparator.name()));
    return line;
}

} // namespace

bool MailComposeViewController::canSendMail()
{
    return sendmailIsConfigured();
}

MailComposeViewController::MailComposeViewController()
    : navigationBar_(std::make_shared<ui::NavigationBar>())
{
    navigationBar_->setLeftItem(QStringLiteral("Cancel"), [this] { cancel(); });
    navigationBar_->setRightItem(QStringLiteral("Send"), [this] { send(); });
    navigationBar_->setTitle(QStringLiteral("New Message"));
}

// Defined here because the header just declares SendmailDelivery, and destroying the unique_ptr
// members needs the complete type.
MailComposeViewController::~MailComposeViewController() = default;

void MailComposeViewController::setMailComposeDelegate(std::weak_ptr<MailComposeViewControllerDelegate> delegate)
{
    delegate_ = std::move(delegate);
}

void MailComposeViewController::setToRecipients(const QStringList& recipients)
{
    // message_ is the truth and the field a display of it. The field is null until loadView has
    // run, which then shows the stored list.
    message_.toRecipients = recipients;
    if (to_)
        to_->setText(recipients.join(QStringLiteral(", ")));
}

void MailComposeViewController::setSubject(const QString& subject)
{
    message_.subject = subject;
    if (subject_)
        subject_->setText(subject);
}

MailMessage MailComposeViewController::message() const
{
    return message_;
}

void MailComposeViewController::cancel()
{
    finish(MailComposeResult::Cancelled, std::nullopt);
}

void MailComposeViewController::send()
{
    // A second press during a delivery, or after the outcome, must not send the message again.
    if (finished_ || delivery_)
        return;
    // Without a recipient nothing is sent and the composer stays open, with the cursor put where
    // the address is missing.
    if (message_.toRecipients.isEmpty()) {
        if (to_)
            to_->setFocus();
        return;
    }
    // Cancel stays enabled while the delivery runs.
    navigationBar_->rightButton()->setEnabled(false);
    // The message is composed now, so edits made during the delivery do not reach it.
    delivery_ = std::make_unique<SendmailDelivery>(composeMessage(message_), [this](std::optional<QString> failure) {
        // The report comes from inside the delivery's own handlers: the finished delivery is
        // kept, doing nothing, until the composer goes.
        endedDelivery_ = std::move(delivery_);
        // delivery_ is already empty here, so isSending() answers false by the time the delegate
        // is told.
        if (failure)
            finish(MailComposeResult::Failed, MailError{*failure});
        else
            finish(MailComposeResult::Sent, std::nullopt);
    });
}

void MailComposeViewController::finish(MailComposeResult result, std::optional<MailError> error)
{
    // Cancelling during a delivery reports Cancelled; the delivery's own result, should it still
    // come, stops here.
    if (finished_)
        return;
    // Set before the delegate is called, so that a cancel or send made from inside that call does
    // nothing.
    finished_ = true;
    navigationBar_->leftButton()->setEnabled(false);
    navigationBar_->rightButton()->setEnabled(false);
    // The lock keeps the delegate alive during the call; if it is already gone, the outcome is
    // dropped silently.
    if (const std::shared_ptr<MailComposeViewControllerDelegate> delegate = delegate_.lock())
        delegate->mailComposeControllerDidFinishWithResult(*this, result, error);
}

void MailComposeViewController::loadView()
{
    auto view = std::make_shared<ui::View>();
    QWidget* root = view->widget();
    root->setObjectName(QStringLiteral("mailComposer"));
    root->setAutoFillBackground(true);
    // A widget's palette is read-only in place: copy, change, set back.
    QPalette colours = root->palette();
    colours.setColor(QPalette::Window, ui::appearance::kRowBackground);
    root->setPalette(colours);

    auto* layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The bar stays this screen's across loads of its view.
    view->addSubview(navigationBar_);
    layout->addWidget(navigationBar_->widget());

    to_ = fieldLine(QStringLiteral("mailTo"));
    to_->setText(message_.toRecipients.join(QStringLiteral(", ")));
    subject_ = fieldLine(QStringLiteral("mailSubject"));
    subject_->setText(message_.subject);
    layout->addLayout(fieldRow(QStringLiteral("To:"), to_));
    layout->addWidget(separator());
    layout->addLayout(fieldRow(QStringLiteral("Subject:"), subject_));
    layout->addWidget(separator());

    body_ = new QPlainTextEdit;
    body_->setObjectName(QStringLiteral("mailBody"));
    body_->setFrameShape(QFrame::NoFrame);
    body_->document()->setDocumentMargin(ui::appearance::kRowInset - 4);
    body_->setPlainText(message_.body);
    layout->addWidget(body_, 1);

    // textEdited fires for the user's typing and not for setText, so a list given to
    // setToRecipients is stored as it is, not parsed back from its joined form. With the field as
    // context, the connection ends when the field is destroyed.
    QObject::connect(to_, &QLineEdit::textEdited, to_,
        [this](const QString& text) { message_.toRecipients = recipientsFromField(text); });
    QObject::connect(
        subject_, &QLineEdit::textEdited, subject_, [this](const QString& text) { message_.subject = text; });
    // textChanged fires for setPlainText as well; connecting after the fill above keeps that first
    // text from being written back to message_.
    QObject::connect(body_, &QPlainTextEdit::textChanged, body_, [this] { message_.body = body_->toPlainText(); });

    setView(std::move(view));
}

} // namespace mail
