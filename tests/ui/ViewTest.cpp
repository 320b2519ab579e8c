/*
 * Checks how views are nested and who keeps them alive. A View and its QWidget form two parallel
 * trees, so the tests compare superview() and subviews() with the parent and children of the
 * widgets. Ownership is followed through use counts and weak pointers.
 */
#include <ui/View.h>

#include <gtest/gtest.h>

namespace {

using ui::View;

TEST(ViewTest, ASubviewKeepsItsFrameAndLiesInFront)
{
    auto parent = std::make_shared<View>();
    parent->setFrame(QRect(0, 0, 400, 300));
    auto below = std::make_shared<View>();
    auto banner = std::make_shared<View>();
    banner->setFrame(QRect(0, 0, 320, 50));
    parent->addSubview(below);
    parent->addSubview(banner);
    EXPECT_EQ(banner->superview(), parent.get());
    EXPECT_EQ(banner->frame(), QRect(0, 0, 320, 50));
    EXPECT_EQ(parent->subviews().back(), banner);
    EXPECT_EQ(banner->widget()->parentWidget(), parent->widget());
    // Qt paints later children over earlier ones, so the last child is the one in front. The
    // widget order has to match the order of subviews().
    EXPECT_EQ(parent->widget()->children().last(), banner->widget());

    // Added again, it comes to the front once more and is listed once.
    parent->addSubview(below);
    EXPECT_EQ(parent->subviews().size(), 2u);
    EXPECT_EQ(parent->subviews().back(), below);
}

TEST(ViewTest, AViewHasOneSuperviewAndMovesWhenAddedElsewhere)
{
    auto first = std::make_shared<View>();
    auto second = std::make_shared<View>();
    auto banner = std::make_shared<View>();
    banner->setFrame(QRect(0, 0, 320, 50));
    first->addSubview(banner);
    second->addSubview(banner);
    // Adding to the second view also takes the banner out of the first, without an explicit
    // removal.
    EXPECT_TRUE(first->subviews().empty());
    EXPECT_EQ(banner->superview(), second.get());
    EXPECT_EQ(banner->widget()->parentWidget(), second->widget());
    EXPECT_EQ(banner->frame(), QRect(0, 0, 320, 50));
    banner->removeFromSuperview();
    EXPECT_EQ(banner->superview(), nullptr);
    EXPECT_EQ(banner->widget()->parentWidget(), nullptr);
    // Only the test's pointer is left, so neither former superview still holds the banner.
    EXPECT_EQ(banner.use_count(), 1);
}

TEST(ViewTest, AHeldSubviewKeepsItsWidgetWhenItsSuperviewGoes)
{
    auto banner = std::make_shared<View>();
    std::weak_ptr<View> parentGone;
    {
        auto parent = std::make_shared<View>();
        parentGone = parent;
        parent->addSubview(banner);
    }
    ASSERT_TRUE(parentGone.expired());
    // A QWidget deletes its children when destroyed, so the banner's widget is still there only
    // because it was detached before its parent's widget went.
    ASSERT_NE(banner->widget(), nullptr);
    EXPECT_EQ(banner->superview(), nullptr);
    EXPECT_EQ(banner->widget()->parentWidget(), nullptr);

    // A subview nobody else holds goes with its superview.
    auto parent = std::make_shared<View>();
    auto child = std::make_shared<View>();
    std::weak_ptr<View> childGone = child;
    parent->addSubview(child);
    // The superview is now the only owner, so the child must live until the next line and no
    // longer.
    child.reset();
    parent.reset();
    EXPECT_TRUE(childGone.expired());
}

} // namespace
