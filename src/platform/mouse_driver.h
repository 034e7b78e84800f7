// The mouse driver model: a position in screen pixels, a range, button readings and the
// cursor it shows. It changes only at its 60 Hz ticks; between ticks the host hands it what
// the mouse did. It never draws into the screen: the cursor is laid over each shown frame.
#pragma once

#include <array>
#include <cstdint>

#include "platform/cursor_shape.h"
#include "platform/host_codes.h"
#include "platform/screen.h"

namespace kuku {

// Numbered in the order of the table in host_codes.h: kLeft 0, kRight 1.
#define KUKU_MOUSE_BUTTON(name, word) name,
enum class MouseButton { KUKU_MOUSE_BUTTONS(KUKU_MOUSE_BUTTON) };
#undef KUKU_MOUSE_BUTTON

class MouseDriver {
 public:
  static constexpr Point kHomePosition{319, 199};
  static constexpr int kRepeatDelayTicks = 54;
  static constexpr int kRepeatPhaseTicks = 5;

  // Starts the driver with its defaults: position (319, 199), range 0..639 x 0..399, cursor
  // hidden, colour 15, the arrow with hot spot (0, 0), acceleration and auto-repeat off.
  // A button already held when the driver starts reads as up until it is released, so the
  // click that led here is never taken for a new press. Does nothing while running.
  void Install();
  // Stops the driver; nothing if it is not running.
  void Remove();
  bool Running() const { return running_; }  // for the tests

  void ShowCursor(int on);
  bool CursorShown() const { return running_ && shown_; }

  // 2 if the left button reads down, plus 1 for the right one, as of the last tick.
  int ReadButtons();
  // True once the buttons were read in the current tick: a further reading learns nothing
  // new before the next tick.
  bool ButtonsReadThisTick() const { return read_this_tick_; }
  Point Position() const { return position_; }
  // Where the cursor stands once the next tick has made a move waiting for it.
  Point Destination() const { return pending_move_ ? pending_target_ : position_; }

  // Each pair put in order, x clamped to 0..639 and y to 0..399; the position enters the
  // range at the next tick.
  void SetRange(int x1, int y1, int x2, int y2);
  // Non-zero: a tick's motion of more than 9 counts on an axis is doubled, of more than 18
  // quadrupled.
  void SetAcceleration(int on);
  void SetCursorColour(int colour);  // low four bits
  // Button 0 left, 1 right; on = bit 0. A repeating button held down reads down for 54
  // ticks, then alternately up and down for 5 ticks each.
  void SetAutoRepeat(int button, int on);
  void SetCursorShape(const CursorShape& shape, int hot_x, int hot_y);  // low four bits

  // What the mouse did since the last tick. Motion and moves reach a stopped driver not at
  // all; the buttons' physical state is always kept.
  void Motion(int dx, int dy);
  void MoveTo(int x, int y);  // the position becomes (x, y), clamped, at the next tick
  void Press(MouseButton button);
  void Release(MouseButton button);
  // A press and release before the next tick, which reads as a quick tap does; nothing while
  // the button is held.
  void Click(MouseButton button);

  // One sample: applies the motion, the range and the button timing. A press released again
  // before the sample still reads down for that one tick, so a quick tap is never lost.
  void Tick();

  // True when a tick without input would leave the driver as it was: no button pressed since
  // the last tick, none reading down, none held (but one held since before the start, which
  // reads up until it is let go), no motion or move waiting, and the position inside the
  // range.
  bool NothingPending() const;
  // Grows with every setting the program makes: start, stop, cursor, range, acceleration,
  // auto-repeat.
  uint64_t Settings() const { return settings_; }

  const CursorShape& Shape() const { return shape_; }
  Point HotSpot() const { return hot_spot_; }
  int CursorColour() const { return colour_; }
  // Grows whenever what the cursor shows could change (shown, moved, shape, hot spot, colour,
  // started or stopped).
  uint64_t Generation() const { return generation_; }

 private:
  struct ButtonState {
    bool held = false;        // physically down
    bool pressed = false;     // pressed since the last tick, even if released again
    bool suppressed = false;  // held since before the driver started
    bool repeat = false;
    int held_ticks = -1;  // ticks since the press was first sampled
    bool reads_down = false;
  };

  bool running_ = false;
  bool shown_ = false;
  Point position_ = kHomePosition;
  int x_min_ = 0, y_min_ = 0, x_max_ = kScreenWidth - 1, y_max_ = kScreenHeight - 1;
  bool acceleration_ = false;
  int colour_ = 15;
  CursorShape shape_ = ArrowCursor();
  Point hot_spot_{0, 0};
  std::array<ButtonState, 2> buttons_{};
  int pending_dx_ = 0, pending_dy_ = 0;
  bool pending_move_ = false;
  Point pending_target_{};
  bool read_this_tick_ = false;
  uint64_t generation_ = 0;
  uint64_t settings_ = 0;

  void SampleButton(ButtonState& button) const;
};

}  // namespace kuku
