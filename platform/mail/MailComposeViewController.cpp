#include <mail/MailComposeViewController.h>

#include <mail/Sendmail.h>

#include <ui/Appearance.h>

#include <QCoreApplication>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace mail {
namespace {

QLineEdit* fieldLine(const QString& objectName)
{
    auto* line = new QLineEdit;
    line->setObjectName(objectName);
    line->setFrame(false);
    return line;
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
    updateTitle();
}

MailComposeViewController::~MailComposeViewController() = default;

void MailComposeViewController::setMailComposeDelegate(std::weak_ptr<MailComposeViewControllerDelegate> delegate)
{
    delegate_ = std::move(delegate);
}

void MailComposeViewController::setToRecipients(const QStringList& recipients)
{
    message_.toRecipients = recipients;
    if (to_)
        to_->setText(recipients.join(QStringLiteral(", ")));
}

void MailComposeViewController::setSubject(const QString& subject)
{
    message_.subject = subject;
    if (subject_)
        subject_->setText(subject);
    updateTitle();
}

void MailComposeViewController::setMessageBody(const QString& body)
{
    message_.body = body;
    if (body_)
        body_->setPlainText(body);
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
    if (finished_ || delivery_)
        return;
    if (message_.toRecipients.isEmpty()) {
        if (to_)
            to_->setFocus();
        return;
    }
    navigationBar_->rightButton()->setEnabled(false);
    delivery_ = std::make_unique<SendmailDelivery>(composeMessage(message_), [this](std::optional<QString> failure) {
        // The report comes from inside the delivery's own handlers: it goes once they return.
        QMetaObject::invokeMethod(
            qApp, [ended = std::shared_ptr<SendmailDelivery>(std::move(delivery_))] {}, Qt::QueuedConnection);
        if (failure)
            finish(MailComposeResult::Failed, MailError{*failure});
        else
            finish(MailComposeResult::Sent, std::nullopt);
    });
}

void MailComposeViewController::finish(MailComposeResult result, std::optional<MailError> error)
{
    if (finished_)
        return;
    finished_ = true;
    navigationBar_->leftButton()->setEnabled(false);
    navigationBar_->rightButton()->setEnabled(false);
    if (const std::shared_ptr<MailComposeViewControllerDelegate> delegate = delegate_.lock())
        delegate->mailComposeControllerDidFinishWithResult(*this, result, error);
}

void MailComposeViewController::updateTitle()
{
    navigationBar_->setTitle(message_.subject.isEmpty() ? QStringLiteral("New Message") : message_.subject);
}

void MailComposeViewController::loadView()
{
    auto view = std::make_shared<ui::View>();
    QWidget* root = view->widget();
    root->setObjectName(QStringLiteral("mailComposer"));
    root->setAutoFillBackground(true);
    QPalette colours = root->palette();
    colours.setColor(QPalette::Window, ui::appearance::kRowBackground);
    root->setPalette(colours);

    auto* layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The bar stays this screen's across loads of its view.
    view->addSubview(navigationBar_);
    layout->addWidget(navigationBar_->widget());

    auto* fields = new QFormLayout;
    fields->setContentsMargins(ui::appearance::kRowInset, 8, ui::appearance::kRowInset, 8);
    fields->setLabelAlignment(Qt::AlignLeft);
    to_ = fieldLine(QStringLiteral("mailTo"));
    to_->setText(message_.toRecipients.join(QStringLiteral(", ")));
    subject_ = fieldLine(QStringLiteral("mailSubject"));
    subject_->setText(message_.subject);
    fields->addRow(QStringLiteral("To:"), to_);
    layout->addLayout(fields);
    layout->addWidget(separator());
    auto* subjectRow = new QFormLayout;
    subjectRow->setContentsMargins(ui::appearance::kRowInset, 8, ui::appearance::kRowInset, 8);
    subjectRow->addRow(QStringLiteral("Subject:"), subject_);
    layout->addLayout(subjectRow);
    layout->addWidget(separator());

    body_ = new QPlainTextEdit;
    body_->setObjectName(QStringLiteral("mailBody"));
    body_->setFrameShape(QFrame::NoFrame);
    body_->setPlainText(message_.body);
    layout->addWidget(body_, 1);

    QObject::connect(to_, &QLineEdit::textEdited, to_,
        [this](const QString& text) { message_.toRecipients = recipientsFromField(text); });
    QObject::connect(subject_, &QLineEdit::textEdited, subject_, [this](const QString& text) {
        message_.subject = text;
        updateTitle();
    });
    QObject::connect(body_, &QPlainTextEdit::textChanged, body_, [this] { message_.body = body_->toPlainText(); });

    setView(std::move(view));
}

} // namespace mail
