/*
 * Checks how one view controller presents another over a window and dismisses it again. The
 * Recording screens write their appearance callbacks into one shared log, so the order across
 * screens can be compared as a whole. The fixture shows a presenter in a window and clears the
 * log. The tests then present and dismiss, some with an animation, and follow callbacks,
 * completions and ownership.
 */
#include <support/Screens.h>

#include <ui/ViewController.h>
#include <ui/Window.h>

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using testsupport::settle;

constexpr int kAnimationBoundMs = 5000;

// A screen that writes down what it is told.
class Recording : public ui::ViewController {
public:
    // The log is held by reference and must outlive the screen.
    explicit Recording(std::vector<QString>& log, QString name)
        : log_(log)
        , name_(std::move(name))
    { }

    void viewWillAppear(bool) override { log_.push_back(name_ + QStringLiteral(" willAppear")); }
    void viewDidAppear(bool) override { log_.push_back(name_ + QStringLiteral(" didAppear")); }
    void viewWillDisappear(bool) override { log_.push_back(name_ + QStringLiteral(" willDisappear")); }
    void viewDidDisappear(bool) override { log_.push_back(name_ + QStringLiteral(" didDisappear")); }

private:
    std::vector<QString>& log_;
    QString name_;
};

class Presentation : public testing::Test {
protected:
    void SetUp() override
    {
        presenter = std::make_shared<Recording>(log, QStringLiteral("presenter"));
        window = std::make_shared<ui::Window>(QRect(0, 0, 390, 700));
        window->setRootViewController(presenter);
        window->makeKeyAndVisible();
        settle();
        // Showing the window makes the presenter appear; those entries are dropped so that each
        // test starts from an empty log.
        log.clear();
    }

    // Settles before each look at the condition, so that pending work is done when it is
    // evaluated. Returns false when the bound passes first.
    bool waitFor(const std::function<bool()>& condition)
    {
        return QTest::qWaitFor(
            [&] {
                settle();
                return condition();
            },
            kAnimationBoundMs);
    }

    // Declared before the screens that write to it. Members are destroyed in reverse order, so the
    // log is still there while the presenter and the window go.
    std::vector<QString> log;
    std::shared_ptr<Recording> presenter;
    std::shared_ptr<ui::Window> window;
};

TEST_F(Presentation, ThePresentedScreenSlidesUpOverTheWholeWindowAndIsHeldUntilDismissed)
{
    auto presented = std::make_shared<Recording>(log, QStringLiteral("presented"));
    std::weak_ptr<ui::ViewController> held = presented;
    int completions = 0;
    presenter->presentViewController(presented, true, [&] { ++completions; });
    // From here on the presenter is what keeps the screen alive, which the weak pointer confirms.
    presented.reset();

    ASSERT_FALSE(held.expired());
    const std::shared_ptr<ui::ViewController> shown = held.lock();
    EXPECT_EQ(presenter->presentedViewController(), shown);
    EXPECT_EQ(shown->presentingViewController(), presenter.get());
    EXPECT_EQ(shown->view()->window(), window.get());
    // Checked before any event is processed: willAppear comes during the call itself, while
    // didAppear and the completion wait for the end of the slide.
    EXPECT_EQ(log, std::vector<QString>{QStringLiteral("presented willAppear")});
    EXPECT_EQ(completions, 0);

    ASSERT_TRUE(waitFor([&] { return completions == 1; }));
    EXPECT_EQ(
        log, (std::vector<QString>{QStringLiteral("presented willAppear"), QStringLiteral("presented didAppear")}));
    EXPECT_EQ(shown->view()->widget()->geometry(), window->widget()->rect());
    // It is modal: wherever the user clicks in the window, the click reaches the presented
    // screen, and the keyboard cannot reach what lies under it.
    for (const QPoint at : {QPoint(5, 5), QPoint(195, 350), QPoint(385, 695)})
        EXPECT_TRUE(shown->view()->widget()->isAncestorOf(window->widget()->childAt(at))
            || window->widget()->childAt(at) == shown->view()->widget())
            << at.x() << "," << at.y();
    // A disabled widget takes neither keyboard nor mouse input. The dismissal below is not
    // animated, so the presenter must be enabled again as soon as that call returns.
    EXPECT_FALSE(presenter->view()->widget()->isEnabled());
    presenter->dismissViewControllerAnimated(false);
    EXPECT_TRUE(presenter->view()->widget()->isEnabled());
}

TEST_F(Presentation, DismissingFromThePresentedScreenAsksThePresenterAndGivesTheScreenUp)
{
    auto presented = std::make_shared<Recording>(log, QStringLiteral("presented"));
    std::weak_ptr<ui::ViewController> held = presented;
    presenter->presentViewController(presented, false);
    log.clear();

    int completions = 0;
    // Called on the presented screen, not on the presenter that holds it. The presenter still has
    // to forget the screen afterwards.
    presented->dismissViewControllerAnimated(true, [&] { ++completions; });
    EXPECT_EQ(log, std::vector<QString>{QStringLiteral("presented willDisappear")});
    // With the test's own pointer gone, the screen expires only once the presenter and the
    // finished animation have let go of it, so the wait below covers the whole dismissal.
    presented.reset();
    ASSERT_TRUE(waitFor([&] { return held.expired(); }));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(log,
        (std::vector<QString>{QStringLiteral("presented willDisappear"), QStringLiteral("presented didDisappear")}));
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
    // The middle of the window belongs to the presenter's view again, so nothing is left lying
    // over it.
    EXPECT_EQ(window->widget()->childAt(QPoint(195, 350)), presenter->view()->widget());
}

TEST_F(Presentation, OneScreenAtATime)
{
    auto first = std::make_shared<ui::ViewController>();
    auto second = std::make_shared<ui::ViewController>();
    presenter->presentViewController(first, false);
    int completions = 0;
    // The presenter is already showing a screen, so this request is ignored: the first stays, the
    // second gets no presenter and its completion is not called.
    presenter->presentViewController(second, false, [&] { ++completions; });
    EXPECT_EQ(presenter->presentedViewController(), first);
    EXPECT_EQ(second->presentingViewController(), nullptr);
    EXPECT_EQ(completions, 0);
    // Once the first is dismissed, the same presenter accepts the second, so the refusal has no
    // lasting effect.
    presenter->dismissViewControllerAnimated(false);
    settle();
    presenter->presentViewController(second, false);
    EXPECT_EQ(presenter->presentedViewController(), second);
}

TEST(PresentationWithoutWindow, TheScreenIsHeldButNotShown)
{
    auto presenter = std::make_shared<ui::ViewController>();
    auto presented = std::make_shared<ui::ViewController>();
    bool completed = false;
    presenter->presentViewController(presented, true, [&] { completed = true; });
    // Without a window there is nothing to animate, so the completion runs within the call even
    // though an animation was asked for.
    EXPECT_TRUE(completed);
    EXPECT_EQ(presenter->presentedViewController(), presented);
    EXPECT_FALSE(presented->isViewShown());
    presenter->dismissViewControllerAnimated(true);
    settle();
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
    // Only the test's own pointer is left, so the presenter has released the screen.
    EXPECT_EQ(presented.use_count(), 1);
}

TEST_F(Presentation, APresenterThatGoesTakesItsPresentedScreenOffTheWindow)
{
    auto presented = std::make_shared<ui::ViewController>();
    presenter->presentViewController(presented, true);
    // The presentation was started with an animation and no event has been processed since, so the
    // presenter goes while the slide is still under way.
    window->setRootViewController(nullptr);
    presenter.reset();
    // Nothing is settled first: taking the view off the window and clearing the back pointer must
    // happen as the presenter is destroyed.
    EXPECT_EQ(presented->view()->superview(), nullptr);
    EXPECT_EQ(presented->presentingViewController(), nullptr);
    EXPECT_EQ(presented.use_count(), 1);
}

} // namespace
