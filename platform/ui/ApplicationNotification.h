// The changes of the application's state that the delegate and others hear of.
#pragma once

namespace ui {

enum class ApplicationNotification {
    WillResignActive,
    DidEnterBackground,
    WillEnterForeground,
    DidBecomeActive,
    WillTerminate
};

} // namespace ui
