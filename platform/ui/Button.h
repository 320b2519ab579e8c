// A view over a push button of an interface file: what a screen's button outlets hold.
#pragma once

#include <ui/View.h>

class QAbstractButton;

namespace ui {

class Button : public View {
public:
    // Takes ownership of the button widget.
    explicit Button(std::unique_ptr<QAbstractButton> button);

    QAbstractButton* button() const;
};

} // namespace ui
