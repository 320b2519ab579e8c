// The mail composer: a screen, presented modally, with the message's recipients, subject and
// an editable body under a bar with Cancel and Send. Send hands the message to the local
// sendmail program; the delegate hears the outcome once, when the user leaves the composer,
// and dismisses it. canSendMail says whether mail can be sent from inside the app at all.
#pragma once

#include <mail/MailMessage.h>

#include <ui/NavigationBar.h>
#include <ui/ViewController.h>

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

class QLineEdit;
class QPlainTextEdit;

namespace mail {

class SendmailDelivery;

// How the user left the composer (the phone platform's numbering).
enum class MailComposeResult : std::int32_t {
    Cancelled = 0,
    Saved = 1,
    Sent = 2,
    Failed = 3,
};

struct MailError {
    QString description;
};

class MailComposeViewController;

class MailComposeViewControllerDelegate {
public:
    virtual ~MailComposeViewControllerDelegate() = default;
    // Told once, when the user has left the composer; the error comes with a failed send.
    virtual void mailComposeControllerDidFinishWithResult(
        MailComposeViewController& controller, MailComposeResult result, const std::optional<MailError>& error)
        = 0;
};

class MailComposeViewController : public ui::ViewController {
public:
    // True only where a sendmail-compatible program is configured on this machine.
    static bool canSendMail();

    MailComposeViewController();
    ~MailComposeViewController() override;

    // Not held: the delegate is the screen that presented the composer.
    void setMailComposeDelegate(std::weak_ptr<MailComposeViewControllerDelegate> delegate);
    void setToRecipients(const QStringList& recipients);
    void setSubject(const QString& subject);

    // The message as the fields hold it now.
    MailMessage message() const;
    // The composer's own bar, with its Cancel and Send buttons.
    const std::shared_ptr<ui::NavigationBar>& navigationBar() const { return navigationBar_; }
    // Whether a send is under way.
    bool isSending() const { return delivery_ != nullptr; }

    // What the bar's buttons do.
    void cancel();
    void send();

protected:
    void loadView() override;

private:
    void finish(MailComposeResult result, std::optional<MailError> error);

    std::weak_ptr<MailComposeViewControllerDelegate> delegate_;
    MailMessage message_;
    std::shared_ptr<ui::NavigationBar> navigationBar_;
    QLineEdit* to_ = nullptr;
    QLineEdit* subject_ = nullptr;
    QPlainTextEdit* body_ = nullptr;
    std::unique_ptr<SendmailDelivery> delivery_;
    std::unique_ptr<SendmailDelivery> endedDelivery_;
    bool finished_ = false;
};

} // namespace mail
