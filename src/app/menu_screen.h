// The menu: a rounded frame, the emblem with the title, the panel of 18 buttons with their
// labels, the two instruction lines, and a wait of 3 seconds.
#pragma once

#include <array>
#include <string_view>

#include "platform/machine.h"
#include "platform/pointer_targets.h"
#include "platform/screen.h"
#include "texts/text_keys.h"

namespace kuku {

inline constexpr int kMenuItems = 18;

// The key of an item's label, 1..18.
MenuText MenuItemText(int item);

// The button of an item 1..18: items 1..9 down the left column, 10..18 down the right, row r
// at y = 32 r.
Rect MenuButton(int item);
// The panel of all 18 buttons, from the first one's top-left to the last one's bottom-right.
Rect MenuButtonPanel();
// The item whose button holds the point strictly inside, or 0.
int MenuItemAt(Point p);
// The 18 buttons as the keys' targets: nine rows of two, the left column's item first.
PointerTargets MenuButtonTargets();

void DrawMenuScreen(Machine& m);

}  // namespace kuku
