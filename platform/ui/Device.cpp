/*
 * Answers which interface kind applies: from the replacement a ScopedDeviceIdiom puts in the slot
 * while one is in force, otherwise from the main screen's bounds.
 */
#include <ui/Device.h>

#include <ui/Screen.h>

#include <algorithm>

namespace ui {

namespace {

// Shorter than this on its shorter side, a screen is phone-sized.
constexpr int kTabletShortSidePt = 600;

DeviceAnswer& answerSlot()
{
    static DeviceAnswer answer;
    return answer;
}

} // namespace

Device& Device::currentDevice()
{
    static Device device;
    return device;
}

bool Device::respondsToUserInterfaceIdiom() const
{
    const DeviceAnswer& answer = answerSlot();
    // False only for a replacement that carries no kind.
    return !answer.replaced || answer.idiom.has_value();
}

UserInterfaceIdiom Device::userInterfaceIdiom() const
{
    const DeviceAnswer& answer = answerSlot();
    // A replacement without a kind still answers Phone here.
    if (answer.replaced)
        return answer.idiom.value_or(UserInterfaceIdiom::Phone);
    return idiomForScreenBounds(Screen::mainScreen().bounds());
}

UserInterfaceIdiom Device::idiomForScreenBounds(const QRect& bounds)
{
    // Taking the shorter side makes the answer the same after a turn: 768 by 1024 and 1024 by 768
    // are both Pad. Exactly 600 is Pad, 599 is Phone.
    return std::min(bounds.width(), bounds.height()) < kTabletShortSidePt ? UserInterfaceIdiom::Phone
                                                                          : UserInterfaceIdiom::Pad;
}

ScopedDeviceIdiom::ScopedDeviceIdiom(std::optional<UserInterfaceIdiom> idiom)
    : foundation::ScopedReplacement<DeviceAnswer>(answerSlot(), DeviceAnswer{true, idiom})
{ }

} // namespace ui
