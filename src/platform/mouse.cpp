/*
 * Passes the program's mouse calls on to the machine's driver; reading the buttons can also let
 * time pass, and targets go to the machine itself, which tells the host when their kind changes.
 */
#include "platform/mouse.h"

#include <utility>

namespace kuku {

void MouseInstall(Machine& m) {
  m.mouse.Install();
}
void MouseRemove(Machine& m) {
  m.mouse.Remove();
  m.SetPointerTargets({});
}
void MouseShowCursor(Machine& m, int on) {
  m.mouse.ShowCursor(on);
}

int MouseReadButtons(Machine& m) {
  // AwaitTick ends with the driver's tick, which samples the buttons anew and clears the mark of a
  // reading.
  if (m.mouse.ButtonsReadThisTick()) m.AwaitTick();
  return m.mouse.ReadButtons();
}

Point MouseReadPosition(Machine& m) {
  return m.mouse.Position();
}

void MouseSetRange(Machine& m, int x1, int y1, int x2, int y2) {
  m.mouse.SetRange(x1, y1, x2, y2);
}
void MouseSetAcceleration(Machine& m, int on) {
  m.mouse.SetAcceleration(on);
}
void MouseSetCursorColour(Machine& m, int colour) {
  m.mouse.SetCursorColour(colour);
}
void MouseSetAutoRepeat(Machine& m, int button, int on) {
  m.mouse.SetAutoRepeat(button, on);
}
void MouseSetCursorShape(Machine& m, const CursorShape& shape, int hot_x, int hot_y) {
  m.mouse.SetCursorShape(shape, hot_x, hot_y);
}

void MouseSetTargets(Machine& m, PointerTargets targets) {
  m.SetPointerTargets(std::move(targets));
}

}  // namespace kuku
