/*
 * Turns a pull of a given length into wheel, mouse or touch events sent to the viewport. The
 * hand's path is fixed on the screen and converted to viewport coordinates anew for each event,
 * and every path ends by settling.
 */
#include <support/Pulls.h>

#include <support/Screens.h>

#include <QApplication>
#include <QPointingDevice>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace testsupport {
namespace {

constexpr int kStepPoints = 8;
// The refresh tests state wheel distances in RefreshControl::kWheelNotchPoints, so the two values
// have to agree.
constexpr int kWheelNotchPoints = 40;
constexpr int kWheelNotch = 120;

// Created on first use and shared by all later pulls, so the events of one touch come from the
// same device.
QPointingDevice* touchScreen()
{
    static const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    return device.get();
}

} // namespace

void pullDown(QWidget* viewport, int distance, PullInput input)
{
    const QPoint start = viewport->mapToGlobal(QPoint(100, 20));
    if (input == PullInput::Wheel) {
        // Only whole notches are sent, rounding up: a distance of 100 takes three, at 0, 40 and
        // 80.
        for (int pulled = 0; pulled < distance; pulled += kWheelNotchPoints) {
            const QPoint at = viewport->mapFromGlobal(start);
            QWheelEvent wheel(
                at, start, QPoint(), QPoint(0, kWheelNotch), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &wheel);
        }
        settle();
        return;
    }
    // The viewport may move on the screen as the pull goes on: each point is where the hand
    // is now, in the viewport's coordinates of that moment.
    const auto here = [&](int moved) { return viewport->mapFromGlobal(start + QPoint(0, moved)); };
    if (input == PullInput::Mouse)
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, here(0));
    else
        QTest::touchEvent(viewport, touchScreen()).press(0, here(0));
    // The last step is cut to land exactly on the distance: 20 goes 8, 16, 20.
    for (int moved = 0; moved < distance;) {
        moved = std::min(distance, moved + kStepPoints);
        if (input == PullInput::Mouse)
            QTest::mouseMove(viewport, here(moved));
        else
            QTest::touchEvent(viewport, touchScreen()).move(0, here(moved));
    }
    if (input == PullInput::Mouse)
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, here(distance));
    else
        QTest::touchEvent(viewport, touchScreen()).release(0, here(distance));
    settle();
}

} // namespace testsupport
