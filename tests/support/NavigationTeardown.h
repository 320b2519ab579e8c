// How a screen test leaves its navigation stack: no alert still shown and only the root
// screen on the stack, so that nothing of one test reaches into the next.
#pragma once

#include <support/Screens.h>

#include <ui/NavigationController.h>

namespace testsupport {

inline void closeAlertsAndPopToRoot(ui::NavigationController& navigation)
{
    closeAllAlerts();
    while (navigation.viewControllers().size() > 1)
        navigation.popViewControllerAnimated(false);
    settle();
}

} // namespace testsupport
