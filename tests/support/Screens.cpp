/*
 * Helpers that bring the event queue to rest, click widgets and reach alerts; clicking and closing
 * alerts both end by settling, so callers see the result.
 */
#include <support/Screens.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTest>

namespace testsupport {

void settle()
{
    // processEvents does not reliably deliver deferred deletions, so they are sent explicitly, and
    // again afterwards for objects that the processed events gave up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void click(QWidget* widget, const QPoint& point)
{
    // The point (-1, -1) selects the widget's centre.
    const QPoint at = point == QPoint(-1, -1) ? widget->rect().center() : point;
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
    settle();
}

std::vector<std::shared_ptr<ui::AlertView>> shownAlerts()
{
    return ui::AlertView::visibleAlerts();
}

void closeAllAlerts()
{
    for (const std::shared_ptr<ui::AlertView>& alert : ui::AlertView::visibleAlerts())
        alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex());
    settle();
}

// Null means no dialog or no button with exactly this text.
QWidget* alertButton(const ui::AlertView& alert, const QString& title)
{
    if (!alert.dialog())
        return nullptr;
    for (QAbstractButton* button : alert.dialog()->findChildren<QAbstractButton*>())
        if (button->text() == title)
            return button;
    return nullptr;
}

} // namespace testsupport
