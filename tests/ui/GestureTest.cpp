/*
 * Sends mouse events to a view in a shown window and counts how often its tap recogniser calls the
 * target. The Tap fixture builds everything afresh for each test, and the last test drops its
 * references one by one to check who holds whom.
 */
#include <support/Screens.h>

#include <ui/GestureRecognizer.h>
#include <ui/View.h>
#include <ui/Window.h>

#include <QTest>

#include <gtest/gtest.h>

namespace {

using testsupport::settle;

struct Target {
    void tapped() { ++taps; }
    int taps = 0;
};

class Tap : public testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_shared<ui::Window>(QRect(0, 0, 300, 300));
        view = std::make_shared<ui::View>();
        view->setFrame(QRect(50, 50, 100, 100));
        window->addSubview(view);
        window->makeKeyAndVisible();
        recognizer = std::make_shared<ui::TapGestureRecognizer>(target, &Target::tapped);
        view->addGestureRecognizer(recognizer);
        settle();
    }

    // Both points are in the view's own coordinates.
    void drag(const QPoint& from, const QPoint& to)
    {
        QTest::mousePress(view->widget(), Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(view->widget(), to);
        QTest::mouseRelease(view->widget(), Qt::LeftButton, Qt::NoModifier, to);
        settle();
    }

    std::shared_ptr<Target> target = std::make_shared<Target>();
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::View> view;
    std::shared_ptr<ui::TapGestureRecognizer> recognizer;
};

TEST_F(Tap, EachClickThatHardlyMovesIsOneTap)
{
    EXPECT_EQ(recognizer->view(), view.get());
    testsupport::click(view->widget());
    // Moving by 2 and 1 pixels still counts, making two taps with the click before; the 70 pixels
    // of the next drag do not.
    drag(QPoint(10, 10), QPoint(12, 11));
    EXPECT_EQ(target->taps, 2);
    drag(QPoint(10, 10), QPoint(80, 10));
    EXPECT_EQ(target->taps, 2);
    QTest::mouseClick(view->widget(), Qt::RightButton);
    EXPECT_EQ(target->taps, 2);
}

TEST_F(Tap, AViewWithoutUserInteractionTakesNoTaps)
{
    view->setUserInteractionEnabled(false);
    testsupport::click(view->widget());
    EXPECT_EQ(target->taps, 0);
    // With this attribute Qt passes mouse events by the widget as if it were not there.
    EXPECT_TRUE(view->widget()->testAttribute(Qt::WA_TransparentForMouseEvents));
    view->setUserInteractionEnabled(true);
    testsupport::click(view->widget());
    EXPECT_EQ(target->taps, 1);
}

TEST_F(Tap, TheViewHoldsTheRecogniserAndNotItsTarget)
{
    std::weak_ptr<ui::TapGestureRecognizer> held = recognizer;
    recognizer.reset();
    // The fixture's own reference is gone, so what keeps the recogniser alive is the view.
    ASSERT_FALSE(held.expired());
    std::weak_ptr<Target> weakTarget = target;
    target.reset();
    EXPECT_TRUE(weakTarget.expired());
    // No target is left to count this tap; handling it just must not reach the destroyed object.
    testsupport::click(view->widget());

    // One view at a time; a view that goes lets its recognisers go.
    auto other = std::make_shared<ui::View>();
    other->addGestureRecognizer(held.lock());
    EXPECT_TRUE(other->gestureRecognizers().empty());
    // The window holds the view as its subview, so the view has to leave it before the reset can
    // destroy it.
    view->removeFromSuperview();
    view.reset();
    EXPECT_TRUE(held.expired());
}

} // namespace
