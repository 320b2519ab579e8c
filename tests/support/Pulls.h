// Pulls a table down as a hand does: a mouse drag, a finger or the wheel, each moving on the
// screen while the rows under it may move away.
#pragma once

class QWidget;

namespace testsupport {

enum class PullInput { Mouse, Finger, Wheel };

// Pulls the table whose viewport this is down by the distance on the screen, from a point
// near its top, in small steps, then lets go (the wheel: that many points of notches).
void pullDown(QWidget* viewport, int distance, PullInput input);

} // namespace testsupport
