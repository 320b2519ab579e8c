// The bar at the top of a navigation stack: the top screen's title, centred, and at the left a
// back control naming the screen below it.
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

    QToolButton* backButton() const { return backButton_; }
    QLabel* titleLabel() const { return titleLabel_; }

private:
    class BarWidget;
    void applyStyle();

    BarStyle barStyle_ = BarStyle::Default;
    QToolButton* backButton_;
    QLabel* titleLabel_;
    std::function<void()> back_;
};

} // namespace ui
