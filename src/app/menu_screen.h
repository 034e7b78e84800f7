// The menu: a rounded frame, the emblem with the title, the panel of 18 buttons with their
// labels, the two instruction lines, and a wait of 3 seconds. Where its buttons are:
// app/menu_layout.h.
#pragma once

#include "app/menu_layout.h"
#include "platform/machine.h"

namespace kuku {

void DrawMenuScreen(Machine& m);
// The menu's rounded frame around the whole screen, in its colour 9; the chooser of children
// stands in it too.
void DrawMenuFrame(Screen& screen);

}  // namespace kuku
