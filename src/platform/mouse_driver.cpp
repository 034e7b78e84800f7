#include "platform/mouse_driver.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace kuku {

namespace {

// Far more than a tick's motion could ever be; keeps the sums well inside int.
constexpr int64_t kMaxCounts = 1 << 20;

int AddCounts(int pending, int counts) {
  return static_cast<int>(std::clamp(int64_t{pending} + counts, -kMaxCounts, kMaxCounts));
}

// A tick's motion on one axis, sped up when acceleration is on: more than 9 counts doubled,
// more than 18 quadrupled.
int Accelerated(int counts, bool on) {
  if (!on) return counts;
  const int magnitude = std::abs(counts);
  if (magnitude > 18) return counts * 4;
  if (magnitude > 9) return counts * 2;
  return counts;
}

// Whether a repeating button reads down in the given tick of its hold: down for the first
// 54 ticks, then up and down for 5 ticks each.
bool RepeatReadsDown(int held_ticks) {
  if (held_ticks < MouseDriver::kRepeatDelayTicks) return true;
  return ((held_ticks - MouseDriver::kRepeatDelayTicks) / MouseDriver::kRepeatPhaseTicks) % 2 == 1;
}

}  // namespace

void MouseDriver::Install() {
  ++settings_;
  if (running_) return;
  running_ = true;
  shown_ = false;
  position_ = kHomePosition;
  x_min_ = 0;
  y_min_ = 0;
  x_max_ = kScreenWidth - 1;
  y_max_ = kScreenHeight - 1;
  acceleration_ = false;
  colour_ = 15;
  shape_ = ArrowCursor();
  hot_spot_ = {0, 0};
  for (ButtonState& button : buttons_) {
    // The press that led here (a click on the previous screen) is not a new press.
    button.suppressed = button.held;
    button.pressed = false;
    button.repeat = false;
    button.held_ticks = -1;
    button.reads_down = false;
  }
  pending_dx_ = pending_dy_ = 0;
  pending_move_ = false;
  read_this_tick_ = false;
  ++generation_;
}

void MouseDriver::Remove() {
  ++settings_;
  if (!running_) return;
  running_ = false;
  ++generation_;
}

void MouseDriver::ShowCursor(int on) {
  ++settings_;
  const bool shown = on != 0;
  if (shown == shown_) return;
  shown_ = shown;
  ++generation_;
}

int MouseDriver::ReadButtons() {
  read_this_tick_ = true;
  if (!running_) return 0;
  return (buttons_[0].reads_down ? 2 : 0) + (buttons_[1].reads_down ? 1 : 0);
}

void MouseDriver::SetRange(int x1, int y1, int x2, int y2) {
  ++settings_;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x_min_ = std::clamp(x1, 0, kScreenWidth - 1);
  x_max_ = std::clamp(x2, 0, kScreenWidth - 1);
  y_min_ = std::clamp(y1, 0, kScreenHeight - 1);
  y_max_ = std::clamp(y2, 0, kScreenHeight - 1);
}

void MouseDriver::SetAcceleration(int on) {
  ++settings_;
  acceleration_ = on != 0;
}

void MouseDriver::SetCursorColour(int colour) {
  ++settings_;
  colour_ = colour & 15;
  ++generation_;
}

void MouseDriver::SetAutoRepeat(int button, int on) {
  ++settings_;
  if (button != 0 && button != 1) return;
  buttons_[button].repeat = (on & 1) != 0;
}

void MouseDriver::SetCursorShape(const CursorShape& shape, int hot_x, int hot_y) {
  ++settings_;
  shape_ = shape;
  hot_spot_ = {hot_x & 15, hot_y & 15};
  ++generation_;
}

void MouseDriver::Motion(int dx, int dy) {
  if (!running_) return;
  pending_dx_ = AddCounts(pending_dx_, dx);
  pending_dy_ = AddCounts(pending_dy_, dy);
}

void MouseDriver::MoveTo(int x, int y) {
  if (!running_) return;
  pending_move_ = true;
  pending_target_ = {x, y};
}

void MouseDriver::Press(MouseButton button) {
  ButtonState& state = buttons_[static_cast<int>(button)];
  if (!state.held) state.pressed = true;
  state.held = true;
}

void MouseDriver::Release(MouseButton button) {
  ButtonState& state = buttons_[static_cast<int>(button)];
  state.held = false;
  state.suppressed = false;
}

void MouseDriver::Click(MouseButton button) {
  if (buttons_[static_cast<int>(button)].held) return;
  Press(button);
  Release(button);
}

void MouseDriver::SampleButton(ButtonState& button) const {
  if (!running_ || button.suppressed || !(button.held || button.pressed)) {
    button.held_ticks = -1;
    button.reads_down = false;
  } else {
    // A new press since the last tick starts the hold again.
    button.held_ticks = button.pressed ? 0 : button.held_ticks + 1;
    // Past the delay the pattern repeats every two phases; keep the count from growing.
    if (button.held_ticks >= kRepeatDelayTicks + 2 * kRepeatPhaseTicks) {
      button.held_ticks -= 2 * kRepeatPhaseTicks;
    }
    button.reads_down = !button.repeat || RepeatReadsDown(button.held_ticks);
  }
  if (!button.held) button.suppressed = false;
  button.pressed = false;
}

bool MouseDriver::NothingPending() const {
  for (const ButtonState& button : buttons_) {
    // A tap reads down for one tick and up at the next.
    if (button.pressed || button.reads_down || (button.held && !button.suppressed)) return false;
  }
  if (!running_) return true;
  return pending_dx_ == 0 && pending_dy_ == 0 && !pending_move_ && x_min_ <= position_.x &&
         position_.x <= x_max_ && y_min_ <= position_.y && position_.y <= y_max_;
}

void MouseDriver::Tick() {
  if (running_) {
    const Point before = position_;
    position_.x += Accelerated(pending_dx_, acceleration_);
    position_.y += Accelerated(pending_dy_, acceleration_);
    if (pending_move_) position_ = pending_target_;
    position_.x = std::clamp(position_.x, x_min_, x_max_);
    position_.y = std::clamp(position_.y, y_min_, y_max_);
    if (position_ != before) ++generation_;
  }
  pending_dx_ = pending_dy_ = 0;
  pending_move_ = false;
  for (ButtonState& button : buttons_) SampleButton(button);
  read_this_tick_ = false;
}

}  // namespace kuku
