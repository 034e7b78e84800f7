// The menu's 18 items: their labels' keys and where their buttons are, for the menu's
// drawing, its texts' boxes and the choice of an item.
#pragma once

#include "platform/pointer_targets.h"
#include "platform/screen_geometry.h"
#include "records/menu_sets.h"
#include "texts/text_keys.h"

namespace kuku {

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

}  // namespace kuku
