/*
 * Builds the alert from the fixed texts, passes the caller's delegate on and shows it at once.
 */
#include <app/StandardAlert.h>

#include <ui/AlertView.h>

namespace movara {

void showStandardAlert(std::weak_ptr<ui::AlertViewDelegate> delegate)
{
    ui::AlertView::create(kStandardAlertTitle, kStandardAlertMessage, std::move(delegate), kStandardAlertButton)
        ->show();
}

} // namespace movara
