/*
 * Wraps a QLabel in a view whose text calls tolerate a missing widget.
 */
#include <ui/Label.h>

#include <QLabel>

namespace ui {

Label::Label()
    : View(std::make_unique<QLabel>())
{
    // By default QLabel guesses the format and may render text that looks like markup.
    label()->setTextFormat(Qt::PlainText);
    label()->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString Label::text() const
{
    return label() ? label()->text() : QString();
}

void Label::setText(const QString& text)
{
    if (label())
        label()->setText(text);
}

QLabel* Label::label() const
{
    return static_cast<QLabel*>(widget());
}

} // namespace ui
