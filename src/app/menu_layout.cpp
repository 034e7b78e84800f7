/*
 * Lays the menu's items out in two columns of nine, with drawing, hit testing and pointer targets
 * all built on one rectangle formula.
 */
#include "app/menu_layout.h"

namespace kuku {

MenuText MenuItemText(int item) {
  return MenuSetOf(item).label;
}

Rect MenuButton(int item) {
  // Item 12 gives (12 - 1) % 9 + 1 = 3, the third row of the right column, with its top at 96.
  const int row = (item - 1) % 9 + 1;
  const int left = item <= 9 ? 240 : 400;
  return {left, 32 * row, left + 112, 32 * row + 16};
}

Rect MenuButtonPanel() {
  const Rect first = MenuButton(1);
  const Rect last = MenuButton(kMenuItems);
  return {first.left, first.top, last.right, last.bottom};
}

int MenuItemAt(Point p) {
  for (int item = 1; item <= kMenuItems; ++item) {
    if (MenuButton(item).HoldsInside(p)) return item;
  }
  return 0;
}

PointerTargets MenuButtonTargets() {
  PointerTargets targets;
  targets.kind = TargetKind::kChoices;
  targets.columns = 2;
  for (int r = 1; r <= 9; ++r) {
    for (const int item : {r, r + 9}) targets.cells.push_back(MenuButton(item));
  }
  return targets;
}

}  // namespace kuku
