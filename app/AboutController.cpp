/*
 * Runs a screen whose controls lead to a feedback mail, a share sheet and the store page.
 * declareConnections ties names in the interface file to the setters and actions; after the view
 * has loaded, the logo gets a tap recogniser that ends in the same openWebsite as the browseSite
 * action. The mail composer reports back through the delegate method, which dismisses it.
 * Callbacks get pointers made with shared_from_this, so a shared_ptr must already own the screen
 * when they are set up.
 */
#include <app/AboutController.h>

#include <app/Connectivity.h>
#include <app/FeedbackMail.h>
#include <app/StorePage.h>

#include <share/ActivityViewController.h>

#include <ui/Application.h>
#include <ui/GestureRecognizer.h>
#include <ui/Image.h>
#include <ui/InterfaceFile.h>
#include <ui/TabBarItem.h>

#include <cstdint>

namespace movara {
namespace {

const QString kMailResultAlertTitle = QStringLiteral("Email");
const QString kMailResultAlertMessage = QStringLiteral("Unable to send email, Please try again later");
const QString kMailResultAlertButton = QStringLiteral("OK");

// The composer's highest result: cancelled, saved, sent, failed.
constexpr std::uint32_t kLastKnownMailResult = static_cast<std::uint32_t>(mail::MailComposeResult::Failed);

} // namespace

AboutController::AboutController(QString nibName, std::optional<foundation::Bundle> bundle)
    : ui::ViewController(std::move(nibName), std::move(bundle))
{
    // Set here and not in viewDidLoad, because the tab needs its title and image before the view
    // is first loaded.
    setTitle(QStringLiteral("info"));
    tabBarItem()->setImage(ui::Image::imageNamed(QStringLiteral("info")));
}

AboutController::~AboutController()
{
    // Fixes the release order as logo, mail button, share button; left to the members' own
    // destruction it would run the other way round.
    imvAppLogo_.reset();
    btnSendEmail_.reset();
    btnShare_.reset();
}

void AboutController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    enableAppLogoGestureRecognizer();
}

void AboutController::declareConnections(ui::InterfaceConnections& connections)
{
    ui::ViewController::declareConnections(connections);
    // Each string must match the name used in the interface file, and a trailing colon marks an
    // action that receives its sender.
    connections.outlet(QStringLiteral("imvAppLogo"), &AboutController::setImvAppLogo);
    connections.outlet(QStringLiteral("btnSendEmail"), &AboutController::setBtnSendEmail);
    connections.outlet(QStringLiteral("btnShare"), &AboutController::setBtnShare);
    connections.action(QStringLiteral("sendEmail:"), &AboutController::sendEmail);
    connections.action(QStringLiteral("shareApp:"), &AboutController::shareApp);
    connections.action(QStringLiteral("browseSite:"), &AboutController::browseSite);
}

void AboutController::enableAppLogoGestureRecognizer()
{
    // Without a logo in the interface file there is nothing to tap.
    if (!imvAppLogo_)
        return;
    imvAppLogo_->setUserInteractionEnabled(true);
    // The cast gives the pointer the type that openWebsite belongs to; it needs no run-time check,
    // since this object is an AboutController.
    auto tap = std::make_shared<ui::TapGestureRecognizer>(
        std::static_pointer_cast<AboutController>(shared_from_this()), &AboutController::openWebsite);
    imvAppLogo_->addGestureRecognizer(tap);
}

void AboutController::sendEmail(QObject*)
{
    if (!mail::MailComposeViewController::canSendMail()) {
        // Whether the desktop took the link is not looked at.
        ui::Application::sharedApplication().openURL(feedbackMailLink());
        return;
    }
    auto composer = std::make_shared<mail::MailComposeViewController>();
    // Shares ownership with the screen but points at its delegate base, so no second, independent
    // owner of the same object arises.
    composer->setMailComposeDelegate(
        std::shared_ptr<mail::MailComposeViewControllerDelegate>(shared_from_this(), this));
    composer->setToRecipients({feedbackAddress()});
    composer->setSubject(kFeedbackSubject);
    composer->navigationBar()->setBarStyle(ui::BarStyle::Black);
    // Comes last because the move leaves the local pointer empty: any further setup of the
    // composer has to go above.
    presentViewController(std::move(composer), true);
}

void AboutController::shareApp(QObject*)
{
    // The link goes as text, as the user would paste it.
    presentViewController(
        std::make_shared<share::ActivityViewController>(QVariantList{storePageUrl().toString()}), true);
}

void AboutController::mailComposeControllerDidFinishWithResult(
    mail::MailComposeViewController&, mail::MailComposeResult result, const std::optional<mail::MailError>&)
{
    if (static_cast<std::uint32_t>(result) > kLastKnownMailResult)
        ui::AlertView::create(kMailResultAlertTitle, kMailResultAlertMessage,
            std::shared_ptr<ui::AlertViewDelegate>(shared_from_this(), this), kMailResultAlertButton)
            ->show();
    // Runs for every result, with or without the alert, as this class dismisses the composer
    // nowhere else.
    dismissViewControllerAnimated(true);
}

void AboutController::browseSite(QObject*)
{
    openWebsite();
}

void AboutController::openWebsite()
{
    // Connectivity is read anew at each tap, so a lost or regained connection counts at once.
    openStorePageOrAlert(checkInternetConnection(), std::shared_ptr<ui::AlertViewDelegate>(shared_from_this(), this));
}

bool AboutController::checkInternetConnection()
{
    return internetIsReachable();
}

void AboutController::setImvAppLogo(std::shared_ptr<ui::ImageView> view)
{
    imvAppLogo_ = std::move(view);
}

void AboutController::setBtnSendEmail(std::shared_ptr<ui::Button> button)
{
    btnSendEmail_ = std::move(button);
}

void AboutController::setBtnShare(std::shared_ptr<ui::Button> button)
{
    btnShare_ = std::move(button);
}

} // namespace movara
