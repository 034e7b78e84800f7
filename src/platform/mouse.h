// The mouse operations the program calls, over the machine's driver.
#pragma once

#include "platform/cursor_shape.h"
#include "platform/machine.h"

namespace kuku {

void MouseInstall(Machine& m);
// Stops the driver; the screen's targets go with it.
void MouseRemove(Machine& m);
void MouseShowCursor(Machine& m, int on);
// 0 none, 1 right, 2 left, 3 both. A second reading within one tick waits for the next tick,
// so a polling loop costs one reading per tick.
int MouseReadButtons(Machine& m);
Point MouseReadPosition(Machine& m);
void MouseSetRange(Machine& m, int x1, int y1, int x2, int y2);
void MouseSetAcceleration(Machine& m, int on);
void MouseSetCursorColour(Machine& m, int colour);
void MouseSetAutoRepeat(Machine& m, int button, int on);
void MouseSetCursorShape(Machine& m, const CursorShape& shape, int hot_x, int hot_y);
// The screen's targets, among which the keys move the cursor; MouseRemove forgets them.
void MouseSetTargets(Machine& m, PointerTargets targets);

}  // namespace kuku
