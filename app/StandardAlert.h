// The one alert that asks the user to enable the internet, shown before a network action
// when the connectivity check says no.
#pragma once

#include <QString>

#include <memory>

namespace ui {
class AlertViewDelegate;
}

namespace movara {

inline const QString kStandardAlertTitle = QStringLiteral("Movara TV");
inline const QString kStandardAlertMessage = QStringLiteral("Please enable Internet & try again!");
inline const QString kStandardAlertButton = QStringLiteral("OK");

// Shows the alert and keeps no reference to it: it stays up until "OK" closes it.
void showStandardAlert(std::weak_ptr<ui::AlertViewDelegate> delegate);

} // namespace movara
