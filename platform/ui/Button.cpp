/*
 * Passes a button to View and hands View's widget back as a QAbstractButton.
 */
#include <ui/Button.h>

#include <QAbstractButton>

namespace ui {

Button::Button(std::unique_ptr<QAbstractButton> button)
    : View(std::move(button))
{ }

QAbstractButton* Button::button() const
{
    return static_cast<QAbstractButton*>(widget());
}

} // namespace ui
