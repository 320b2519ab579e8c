/*
 * Checks alerts through their real dialogs: how buttons are numbered, what the delegate is told
 * and what keeps an alert alive. Recorder stores each click as a title and an index, and the tests
 * compare that list after a click or a key press.
 */
#include <support/Screens.h>

#include <ui/AlertView.h>

#include <QDialog>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using ui::AlertView;

class Recorder : public ui::AlertViewDelegate {
public:
    void alertViewClickedButtonAtIndex(AlertView& alert, int index) override
    {
        clicks.emplace_back(alert.title(), index);
    }
    std::vector<std::pair<QString, int>> clicks;
};

TEST(AlertViewTest, ButtonsAreNumberedFromTheCancelButtonAndTellTheDelegate)
{
    auto recorder = std::make_shared<Recorder>();
    // A weak pointer owns nothing, so the shared pointer that create returns is gone at the end of
    // this statement.
    std::weak_ptr<AlertView> alert = AlertView::create(QStringLiteral("Failure"), QStringLiteral("Unable to open file"),
        recorder, QStringLiteral("Close"), {QStringLiteral("Retry"), QStringLiteral("Help")});
    ASSERT_TRUE(alert.expired()) << "nothing holds an alert before it is shown";

    auto shown = AlertView::create(QStringLiteral("Failure"), QStringLiteral("Unable to open file"), recorder,
        QStringLiteral("Close"), {QStringLiteral("Retry"), QStringLiteral("Help")});
    ASSERT_EQ(shown->numberOfButtons(), 3);
    EXPECT_EQ(shown->cancelButtonIndex(), 0);
    EXPECT_EQ(shown->buttonTitleAtIndex(2), QStringLiteral("Help"));
    // With three buttons the last index is 2; one past it gives an empty title.
    EXPECT_EQ(shown->buttonTitleAtIndex(3), QString());
    shown->show();
    // Showing an alert twice must not put up a second one: the count below stays 1.
    shown->show();
    EXPECT_EQ(testsupport::shownAlerts().size(), 1u);
    alert = shown;
    QWidget* retry = testsupport::alertButton(*shown, QStringLiteral("Retry"));
    // Gives up the test's last strong reference, so from here on the alert lives because it is
    // shown. Clicking Retry, index 1 after Close at 0, ends that.
    shown.reset();
    ASSERT_FALSE(alert.expired());
    testsupport::click(retry);
    EXPECT_EQ(recorder->clicks, (std::vector<std::pair<QString, int>>{{QStringLiteral("Failure"), 1}}));
    EXPECT_TRUE(alert.expired());
}

TEST(AlertViewTest, EscapeClosesTheAlertAsItsCancelButton)
{
    auto recorder = std::make_shared<Recorder>();
    auto alert
        = AlertView::create(QStringLiteral("Movara TV"), QStringLiteral("Message"), recorder, QStringLiteral("OK"));
    alert->show();
    QTest::keyClick(alert->dialog(), Qt::Key_Escape);
    testsupport::settle();
    EXPECT_FALSE(alert->isVisible());
    EXPECT_FALSE(alert->dialog()->isVisible());
    // No button was clicked, yet the delegate hears index 0, the cancel button.
    EXPECT_EQ(recorder->clicks, (std::vector<std::pair<QString, int>>{{QStringLiteral("Movara TV"), 0}}));
}

TEST(AlertViewTest, AnAlertOutlivesADelegateThatWent)
{
    auto recorder = std::make_shared<Recorder>();
    auto alert = AlertView::create(QStringLiteral("T"), QStringLiteral("M"), recorder, QStringLiteral("OK"));
    alert->show();
    // The test drops its only reference to the delegate before the click, which must still close
    // the alert.
    recorder.reset();
    testsupport::click(testsupport::alertButton(*alert, QStringLiteral("OK")));
    EXPECT_FALSE(alert->isVisible());
}

} // namespace
