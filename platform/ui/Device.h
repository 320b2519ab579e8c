// The device the app runs on, as screens ask about it: its interface kind, phone-sized or
// tablet-sized, read from the main screen. One shared instance; a test can make it answer
// a kind of its choosing, or report none, for its scope.
#pragma once

#include <foundation/ScopedReplacement.h>

#include <QRect>

#include <optional>

namespace ui {

enum class UserInterfaceIdiom {
    Phone = 0,
    Pad = 1,
};

class Device {
public:
    static Device& currentDevice();

    // Whether the device reports its interface kind at all.
    bool respondsToUserInterfaceIdiom() const;
    // The phone kind when the main screen's shorter side is under 600 points, else the
    // tablet kind.
    UserInterfaceIdiom userInterfaceIdiom() const;

    // The kind for a main screen of that area.
    static UserInterfaceIdiom idiomForScreenBounds(const QRect& bounds);
};

// What the device answers while a test's scope lasts: a kind, or none reported.
struct DeviceAnswer {
    bool replaced = false;
    std::optional<UserInterfaceIdiom> idiom;
};

class ScopedDeviceIdiom : public foundation::ScopedReplacement<DeviceAnswer> {
public:
    // nullopt: the device does not report a kind.
    explicit ScopedDeviceIdiom(std::optional<UserInterfaceIdiom> idiom);
};

} // namespace ui
