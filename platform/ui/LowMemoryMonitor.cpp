/*
 * Subscribes to a D-Bus signal on construction, calls the callback for levels at or above the
 * warning threshold, and unsubscribes on destruction if the subscription was made.
 */
#include <ui/LowMemoryMonitor.h>

namespace ui {
namespace {

const QString kService = QStringLiteral("org.freedesktop.LowMemoryMonitor");
const QString kPath = QStringLiteral("/org/freedesktop/LowMemoryMonitor");
const QString kInterface = QStringLiteral("org.freedesktop.LowMemoryMonitor");
const QString kSignal = QStringLiteral("LowMemoryWarning");

// The service's levels: 50 low, 100 medium, 255 critical; 0 says memory is back to normal.
constexpr uchar kLowestWarningLevel = 50;

} // namespace

LowMemoryMonitor::LowMemoryMonitor(QDBusConnection bus, std::function<void()> onWarning)
    : bus_(std::move(bus))
    , onWarning_(std::move(onWarning))
{
    // Qt maps a D-Bus byte to uchar, and the slot's signature must match the signal's argument for
    // it to be delivered.
    listening_
        = bus_.isConnected() && bus_.connect(kService, kPath, kInterface, kSignal, this, SLOT(lowMemoryWarning(uchar)));
}

LowMemoryMonitor::~LowMemoryMonitor()
{
    if (listening_)
        bus_.disconnect(kService, kPath, kInterface, kSignal, this, SLOT(lowMemoryWarning(uchar)));
}

void LowMemoryMonitor::lowMemoryWarning(uchar level)
{
    // Level 50 passes, while 0 is ignored.
    if (level >= kLowestWarningLevel && onWarning_)
        onWarning_();
}

} // namespace ui
