/*
 * Drives the mail composer as a user would, and checks the message text it builds and the program
 * it hands it to. The fixture shows a presenter in a window, and the presenter puts up a prefilled
 * composer. Sending passes the edited fields to the sendmail program set for the test, and the
 * result returns through the delegate into the presenter's list of outcomes. A composer reports at
 * most one outcome, and none if it is closed while sending, so the tests check the length of that
 * list as well as its contents.
 */
#include <support/FakeSendmail.h>
#include <support/Screens.h>
#include <support/TemporaryDirectory.h>

#include <mail/MailComposeViewController.h>
#include <mail/MailMessage.h>
#include <mail/Sendmail.h>

#include <ui/Window.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using mail::MailComposeResult;
using mail::MailComposeViewController;
using testsupport::settle;

// An upper limit, not a delay: the waits return as soon as their condition holds, so only a
// failing test takes this long.
constexpr int kDeliveryBoundMs = 10000;

struct Outcome {
    MailComposeResult result;
    std::optional<mail::MailError> error;
};

// The screen that presents the composer and hears how the user left it.
class Presenter : public ui::ViewController, public mail::MailComposeViewControllerDelegate {
public:
    void mailComposeControllerDidFinishWithResult(
        MailComposeViewController&, MailComposeResult result, const std::optional<mail::MailError>& error) override
    {
        outcomes.push_back({result, error});
    }

    // Keeps each report rather than just the last, so that a repeated one shows up.
    std::vector<Outcome> outcomes;
};

class Composer : public testing::Test {
protected:
    // The delegate is set before the composer is presented, so no outcome can be missed.
    // Presenting without animation and then settling leaves the composer ready for key presses and
    // clicks.
    void SetUp() override
    {
        presenter = std::make_shared<Presenter>();
        window = std::make_shared<ui::Window>(QRect(0, 0, 390, 700));
        window->setRootViewController(presenter);
        window->makeKeyAndVisible();
        composer = std::make_shared<MailComposeViewController>();
        composer->setMailComposeDelegate(std::shared_ptr<mail::MailComposeViewControllerDelegate>(presenter));
        composer->setToRecipients({QStringLiteral("feedback@movaratv.example")});
        composer->setSubject(QStringLiteral("Feedback: Movara TV iOS 1.3"));
        presenter->presentViewController(composer, false);
        settle();
    }

    // Finds a widget by its object name anywhere below the composer's view. The result is null if
    // no widget has that name, and the tests use it unchecked, so the names must match those the
    // composer sets.
    QWidget* field(const char* name) const
    {
        return composer->view()->widget()->findChild<QWidget*>(QLatin1String(name));
    }

    // Waits for the first outcome, then lets events run for another 50 ms so that a second report
    // has a chance to arrive. The result is true only if there is still exactly one; if none came
    // in time, the extra wait is skipped.
    bool heardOnce() const
    {
        return QTest::qWaitFor([&] { return !presenter->outcomes.empty(); }, kDeliveryBoundMs)
            && (QTest::qWait(50), presenter->outcomes.size() == 1);
    }

    std::shared_ptr<Presenter> presenter;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<MailComposeViewController> composer;
};

TEST(SendmailTest, MailCanBeSentOnlyWithAnExecutableProgram)
{
    testsupport::TemporaryDirectory directory;
    const auto plain = directory.write("plain", "#!/bin/sh\n");
    // Readable and writable but not executable, so being a file that exists is not enough.
    std::filesystem::permissions(plain, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const auto runnable = directory.write("runnable", "#!/bin/sh\n");
    std::filesystem::permissions(runnable, std::filesystem::perms::owner_all);
    // Directories normally carry the execute bit too, so a check of permissions alone would accept
    // this one.
    std::filesystem::create_directory(directory.path() / "folder");

    struct Case {
        std::filesystem::path program;
        bool canSend;
    };
    for (const Case& c : {Case{directory.path() / "missing", false}, Case{plain, false},
             Case{directory.path() / "folder", false}, Case{runnable, true}}) {
        // Lives for one round of the loop, so each case is judged with its own program.
        mail::ScopedSendmailProgram program(QString::fromStdString(c.program.string()));
        EXPECT_EQ(MailComposeViewController::canSendMail(), c.canSend) << c.program;
    }
}

TEST(MailMessageTest, HeadersStayOnOneLineAndTheBodyFollowsTheBlankLine)
{
    // The line breaks inside the address and the subject would start a new header if they were
    // copied as they are. Each CR LF becomes one space, so "Bcc:" stays part of the value before
    // it. In the body, CR LF becomes LF and a final newline is added.
    const QByteArray message = mail::composeMessage(
        {{QStringLiteral("a@example.org"), QStringLiteral(" b@example.org\r\nBcc: c@example.org")},
            QStringLiteral("Hello\r\nBcc: spy@example.org"), QStringLiteral("Line one\r\nLine two")});
    EXPECT_EQ(message,
        QByteArray("To: a@example.org, b@example.org Bcc: c@example.org\n"
                   "Subject: Hello Bcc: spy@example.org\n"
                   "MIME-Version: 1.0\n"
                   "Content-Type: text/plain; charset=UTF-8\n"
                   "Content-Transfer-Encoding: 8bit\n"
                   "\n"
                   "Line one\nLine two\n"));
}

TEST(MailMessageTest, ASubjectBeyondAsciiIsAnEncodedWord)
{
    const QByteArray message = mail::composeMessage({{QStringLiteral("a@example.org")}, QStringLiteral("Grüße"), {}});
    // Mail headers are ASCII, so the UTF-8 bytes of the subject travel as Base64 inside an encoded
    // word that names the charset.
    EXPECT_TRUE(message.contains("Subject: =?UTF-8?B?" + QStringLiteral("Grüße").toUtf8().toBase64() + "?=\n"));
}

TEST(MailMessageTest, TheToFieldGivesTheAddressesBetweenItsCommas)
{
    // Splitting at the commas gives four parts. The blank one and the empty one after the last
    // comma are dropped, and the other two are trimmed.
    EXPECT_EQ(mail::recipientsFromField(QStringLiteral(" a@example.org, ,b@example.org ,")),
        (QStringList{QStringLiteral("a@example.org"), QStringLiteral("b@example.org")}));
}

TEST_F(Composer, SendHandsTheEditedMessageToTheProgramAndReportsSentOnce)
{
    testsupport::FakeSendmail sendmail;
    QTest::keyClicks(field("mailBody"), QStringLiteral("Hello"));
    QTest::keyClick(field("mailBody"), Qt::Key_Return);
    QTest::keyClicks(field("mailBody"), QStringLiteral("there"));
    auto* to = static_cast<QLineEdit*>(field("mailTo"));
    // With the prefilled address selected, the typed text replaces it instead of being added to
    // it.
    to->selectAll();
    QTest::keyClicks(to, QStringLiteral("one@example.org, two@example.org"));
    testsupport::click(composer->navigationBar()->rightButton());

    ASSERT_TRUE(heardOnce());
    EXPECT_EQ(presenter->outcomes.front().result, MailComposeResult::Sent);
    EXPECT_FALSE(presenter->outcomes.front().error);
    // With -t sendmail takes the recipients from the message's own headers, which is why none are
    // passed as arguments. With -oi a line holding a single dot does not end the message.
    EXPECT_EQ(sendmail.arguments(), QByteArray("-t\n-oi\n"));
    const QByteArray message = sendmail.message();
    EXPECT_TRUE(message.startsWith("To: one@example.org, two@example.org\nSubject: Feedback: Movara TV iOS 1.3\n"))
        << message.toStdString();
    // The first two newlines end the last header and make the blank line before the body. The
    // Return key shows up as a newline between the typed words.
    EXPECT_TRUE(message.endsWith("\n\nHello\nthere\n")) << message.toStdString();

    // Leaving again reports nothing more.
    testsupport::click(composer->navigationBar()->leftButton());
    composer->cancel();
    // Lets pending events run, so that a second report would be in the list before it is counted.
    settle();
    EXPECT_EQ(presenter->outcomes.size(), 1u);
}

TEST_F(Composer, AProgramThatRefusesTheMessageIsAFailureWithItsReason)
{
    testsupport::FakeSendmail sendmail(75);
    composer->send();
    ASSERT_TRUE(heardOnce());
    EXPECT_EQ(presenter->outcomes.front().result, MailComposeResult::Failed);
    // Must hold before the description is read, as the error is an optional.
    ASSERT_TRUE(presenter->outcomes.front().error);
    EXPECT_TRUE(presenter->outcomes.front().error->description.contains(QStringLiteral("refused by the test")))
        << presenter->outcomes.front().error->description.toStdString();
}

TEST_F(Composer, AProgramThatCannotStartIsAFailure)
{
    testsupport::TemporaryDirectory directory;
    // A regular file with the execute bit passes the kind of check that canSendMail makes, so the
    // failure shows only when the program is run.
    const auto broken = directory.write("sendmail", "not a program");
    std::filesystem::permissions(broken, std::filesystem::perms::owner_all);
    mail::ScopedSendmailProgram program(QString::fromStdString(broken.string()));
    composer->send();
    ASSERT_TRUE(heardOnce());
    EXPECT_EQ(presenter->outcomes.front().result, MailComposeResult::Failed);
}

TEST_F(Composer, CancelReportsCancelledAndSendsNothing)
{
    testsupport::FakeSendmail sendmail;
    testsupport::click(composer->navigationBar()->leftButton());
    // No wait comes before this check: cancelling has to be reported by the time the click
    // returns.
    ASSERT_EQ(presenter->outcomes.size(), 1u);
    EXPECT_EQ(presenter->outcomes.front().result, MailComposeResult::Cancelled);
    testsupport::click(composer->navigationBar()->rightButton());
    // Sending after a cancel must do nothing, and the pause gives a wrongly started program time
    // to show itself.
    QTest::qWait(100);
    EXPECT_FALSE(sendmail.ran());
    EXPECT_EQ(presenter->outcomes.size(), 1u);
}

TEST_F(Composer, WithoutARecipientSendWaitsForOne)
{
    testsupport::FakeSendmail sendmail;
    static_cast<QLineEdit*>(field("mailTo"))->clear();
    // The field is then not empty but still names no recipient, since blank parts are dropped.
    QTest::keyClick(field("mailTo"), Qt::Key_Space);
    composer->send();
    EXPECT_FALSE(composer->isSending());
    EXPECT_TRUE(presenter->outcomes.empty());
}

TEST_F(Composer, ClosingTheComposerWhileTheProgramRunsStopsItAndReportsNothing)
{
    testsupport::FakeSendmail sendmail(0, true);
    composer->send();
    ASSERT_TRUE(composer->isSending());
    presenter->dismissViewControllerAnimated(false);
    std::weak_ptr<MailComposeViewController> gone = composer;
    // Gives up the fixture's own share. While it is held, the weak pointer could not expire and
    // the wait below would run to its limit.
    composer.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return gone.expired(); }, kDeliveryBoundMs));
    EXPECT_TRUE(presenter->outcomes.empty());
    EXPECT_FALSE(sendmail.ran());
}

} // namespace
