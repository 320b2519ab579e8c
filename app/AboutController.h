// The "info" tab's screen: the app's logo and name, the store page (from a control or a tap on
// the logo), the feedback mail and the share sheet that passes on the store page link.
#pragma once

#include <mail/MailComposeViewController.h>

#include <ui/AlertView.h>
#include <ui/Button.h>
#include <ui/ImageView.h>
#include <ui/ViewController.h>

#include <memory>
#include <optional>

namespace movara {

class AboutController : public ui::ViewController,
                        public mail::MailComposeViewControllerDelegate,
                        public ui::AlertViewDelegate {
public:
    // The screen from the interface file of that name; titled "info", with the tab image
    // "info". Its view is loaded when first needed.
    AboutController(QString nibName, std::optional<foundation::Bundle> bundle);
    ~AboutController() override;

    void viewDidLoad() override;
    void declareConnections(ui::InterfaceConnections& connections) override;
    // Makes the logo tappable: one tap recogniser on the logo of each view load.
    void enableAppLogoGestureRecognizer();

    // The feedback mail: the composer when mail can be sent from here, else a "mailto:" link.
    void sendEmail(QObject* sender);
    // The share sheet with the store page link as text.
    void shareApp(QObject* sender);
    // Dismisses the composer; a result the composer does not define shows the "Email" alert.
    void mailComposeControllerDidFinishWithResult(mail::MailComposeViewController& controller,
        mail::MailComposeResult result, const std::optional<mail::MailError>& error) override;

    // The store page opened outside the app, or the standard alert without internet.
    void browseSite(QObject* sender);
    void openWebsite();
    // True when the internet is reachable now, through Wi-Fi or a cellular network.
    bool checkInternetConnection();

    // The three outlets. Each setter holds the new view, then gives up the old one.
    const std::shared_ptr<ui::ImageView>& imvAppLogo() const { return imvAppLogo_; }
    void setImvAppLogo(std::shared_ptr<ui::ImageView> view);
    const std::shared_ptr<ui::Button>& btnSendEmail() const { return btnSendEmail_; }
    void setBtnSendEmail(std::shared_ptr<ui::Button> button);
    const std::shared_ptr<ui::Button>& btnShare() const { return btnShare_; }
    void setBtnShare(std::shared_ptr<ui::Button> button);

private:
    std::shared_ptr<ui::ImageView> imvAppLogo_;
    std::shared_ptr<ui::Button> btnSendEmail_;
    std::shared_ptr<ui::Button> btnShare_;
};

} // namespace movara
