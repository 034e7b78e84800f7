// The keyboard as a pointer: named keys move the mouse driver's cursor among the targets the
// screen gave, and Enter or Space clicks where it stands. The keys still reach the keyboard
// buffer as before; this only adds what they do to the cursor.
#pragma once

#include "platform/mouse_driver.h"
#include "platform/pointer_targets.h"

namespace kuku {

class KeyboardPointer {
 public:
  // The screen's targets; none (the default) leaves every key as it was. Typed digits are
  // forgotten when the targets change, not when the same ones are given again at each try.
  void SetTargets(PointerTargets targets);
  const PointerTargets& Targets() const { return targets_; }

  // What a key does to the cursor, when there are targets and the driver runs:
  // - an arrow moves it to the middle of the next target that way, stopping at the edges
  //   (from a point on no target, it goes to the nearest one first);
  // - a digit, where the targets are numbered, moves it to the target of the number typed:
  //   a second digit refines the first while the number stays a target's (5, 6: 56);
  // - Enter or Space is a left click where it stands, unless `waiting`: a key then only ends
  //   the wait, so that a key meant to hurry the praise never answers the next question;
  // - Backspace forgets the digits typed.
  void TakeKey(int key, MouseDriver& mouse, bool waiting);
  // The digits typed so far belong to no answer any more (a click answered).
  void ForgetDigits() {
    typed_ = 0;
    typed_digits_ = 0;
  }

  int Typed() const { return typed_; }  // for the tests

 private:
  void Step(MouseDriver& mouse, int dx, int dy);
  void TypeDigit(MouseDriver& mouse, int digit);
  void GoTo(MouseDriver& mouse, int index) const;
  // The target holding the point strictly inside, or else the one whose middle is nearest.
  int TargetNear(Point p) const;

  PointerTargets targets_;
  int typed_ = 0;  // the number typed, 0 for none
  int typed_digits_ = 0;
};

}  // namespace kuku
