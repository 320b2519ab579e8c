// Helpers of the screen tests: waiting for Qt, clicking widgets, finding the alerts shown.
#pragma once

#include <ui/AlertView.h>

#include <QPoint>
#include <QString>

#include <memory>
#include <vector>

class QWidget;

namespace testsupport {

// Lets Qt deliver what is pending (layouts, paints, deferred deletions).
void settle();
// A real left click at the point of the widget (its centre by default), as the mouse sends it.
void click(QWidget* widget, const QPoint& point = QPoint(-1, -1));
// The alerts on screen now.
std::vector<std::shared_ptr<ui::AlertView>> shownAlerts();
// Closes every alert still shown, so that no test leaves one behind.
void closeAllAlerts();
// A button of the alert's dialog by its title, or none.
QWidget* alertButton(const ui::AlertView& alert, const QString& title);

} // namespace testsupport
