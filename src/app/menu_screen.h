// The menu: a rounded frame, the emblem with the title, the panel of 18 buttons with their
// labels, the two instruction lines, and a wait of 3 seconds.
#pragma once

#include <array>
#include <string_view>

#include "platform/machine.h"

namespace kuku {

// The 18 labels, numbered by menu item (index 0 is item 1); each is 14 columns wide.
const std::array<std::string_view, 18>& MenuLabelTexts();

void DrawMenuScreen(Machine& m);

}  // namespace kuku
