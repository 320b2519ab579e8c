// A view that shows one line of text.
#pragma once

#include <ui/View.h>

#include <QString>

class QLabel;

namespace ui {

class Label : public View {
public:
    Label();

    QString text() const;
    void setText(const QString& text);
    QLabel* label() const;
};

} // namespace ui
