/*
 * Turns keys into moves and clicks of the mouse driver, over target cells laid out row by row.
 * TakeKey sorts the keys; arrows and digits both end in GoTo, which leaves a move for the driver's
 * next tick. The number typed is kept from key to key until an arrow, a click, Backspace or a
 * change of targets drops it.
 */
#include "platform/keyboard_pointer.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/host.h"

namespace kuku {

namespace {

Point Middle(const Rect& r) {
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace

void KeyboardPointer::SetTargets(PointerTargets targets) {
  if (targets == targets_) return;
  targets_ = std::move(targets);
  ForgetDigits();
}

void KeyboardPointer::TakeKey(int key, MouseDriver& mouse, bool waiting) {
  if (targets_.cells.empty() || targets_.columns <= 0 || !mouse.Running()) return;
  switch (key) {
    case kKeyLeft:
      Step(mouse, -1, 0);
      break;
    case kKeyRight:
      Step(mouse, 1, 0);
      break;
    case kKeyUp:
      Step(mouse, 0, -1);
      break;
    case kKeyDown:
      Step(mouse, 0, 1);
      break;
    case kKeyEnter:
    case kKeySpace:
      ForgetDigits();
      if (!waiting) mouse.Click(MouseButton::kLeft);
      break;
    case kKeyBackspace:
      ForgetDigits();
      break;
    default:
      if (targets_.numbered && key >= '0' && key <= '9') TypeDigit(mouse, key - '0');
      break;
  }
}

void KeyboardPointer::Step(MouseDriver& mouse, int dx, int dy) {
  // Moving away from the number typed leaves it behind.
  ForgetDigits();
  const int count = static_cast<int>(targets_.cells.size());
  const int columns = targets_.columns;
  const int rows = (count + columns - 1) / columns;
  // Starts from a move still waiting, if there is one, so two arrows within one tick go two cells.
  const int from = TargetNear(mouse.Destination());
  const int column = std::clamp(from % columns + dx, 0, columns - 1);
  const int row = std::clamp(from / columns + dy, 0, rows - 1);
  const int to = row * columns + column;
  // The last row may be short: with 5 cells in 3 columns, Down from index 2 gives 5, which is no
  // cell, so the cursor goes to the middle of cell 2.
  GoTo(mouse, to < count ? to : from);
}

void KeyboardPointer::TypeDigit(MouseDriver& mouse, int digit) {
  const int count = static_cast<int>(targets_.cells.size());
  const int refined = typed_ * 10 + digit;
  // With 56 targets, 5 then 7 would make 57, so the 7 starts a new number, as a third digit does.
  if (typed_digits_ == 1 && refined <= count) {
    typed_ = refined;
    typed_digits_ = 2;
  } else if (digit >= 1 && digit <= count) {
    typed_ = digit;
    typed_digits_ = 1;
  } else {
    ForgetDigits();
    return;
  }
  GoTo(mouse, typed_ - 1);
}

void KeyboardPointer::GoTo(MouseDriver& mouse, int index) const {
  const Point to = Middle(targets_.cells[static_cast<size_t>(index)]);
  mouse.MoveTo(to.x, to.y);
}

int KeyboardPointer::TargetNear(Point p) const {
  int nearest = 0;
  long long best = std::numeric_limits<long long>::max();
  for (size_t i = 0; i < targets_.cells.size(); ++i) {
    const Rect& cell = targets_.cells[i];
    if (cell.HoldsInside(p)) return static_cast<int>(i);
    const Point m = Middle(cell);
    const long long dx = m.x - p.x;
    const long long dy = m.y - p.y;
    // Strictly less, so of equally near cells the first one wins.
    if (dx * dx + dy * dy < best) {
      best = dx * dx + dy * dy;
      nearest = static_cast<int>(i);
    }
  }
  return nearest;
}

}  // namespace kuku
