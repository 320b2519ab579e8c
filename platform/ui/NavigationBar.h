// The bar at the top of a navigation stack: the top screen's title, centred, and at the left a
// back control naming the screen below it. A screen that shows a bar of its own (a composer)
// may put a button at either end instead.
#pragma once

#include <ui/View.h>

#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QToolButton;

namespace ui {

enum class BarStyle {
    Default = 0,
    Black = 1,
};

class NavigationBar : public View {
public:
    NavigationBar();

    BarStyle barStyle() const { return barStyle_; }
    void setBarStyle(BarStyle style);

    QString title() const;
    void setTitle(const QString& title);
    // The back control's text, or none to hide it (at the bottom of the stack).
    void setBackTitle(const std::optional<QString>& title);
    void setBackHandler(std::function<void()> handler) { back_ = std::move(handler); }
    // A button at the left (in place of the back control) or at the right end; none hides it.
    void setLeftItem(const std::optional<QString>& title, std::function<void()> handler);
    void setRightItem(const std::optional<QString>& title, std::function<void()> handler);

    QToolButton* backButton() const { return backButton_; }
    QToolButton* leftButton() const { return leftButton_; }
    QToolButton* rightButton() const { return rightButton_; }
    QLabel* titleLabel() const { return titleLabel_; }

private:
    class BarWidget;
    void applyStyle();
    QToolButton* makeButton(const QString& objectName, std::function<void()>& handler);
    void setItem(QToolButton* button, std::function<void()>& slot, const std::optional<QString>& title,
        std::function<void()> handler);
    void relayout();

    BarStyle barStyle_ = BarStyle::Default;
    QToolButton* backButton_;
    QToolButton* leftButton_;
    QToolButton* rightButton_;
    QLabel* titleLabel_;
    std::function<void()> back_;
    std::function<void()> left_;
    std::function<void()> right_;
};

} // namespace ui
