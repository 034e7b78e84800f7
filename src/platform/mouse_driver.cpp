// Placeholder bodies; written in their own change.
#include "platform/mouse_driver.h"

namespace kuku {
void MouseDriver::Install() {}
void MouseDriver::Remove() {}
void MouseDriver::ShowCursor(int) {}
int MouseDriver::ReadButtons() { return 0; }
void MouseDriver::SetRange(int, int, int, int) {}
void MouseDriver::SetAcceleration(int) {}
void MouseDriver::SetCursorColour(int) {}
void MouseDriver::SetAutoRepeat(int, int) {}
void MouseDriver::SetCursorShape(const CursorShape&, int, int) {}
void MouseDriver::Motion(int, int) {}
void MouseDriver::MoveTo(int, int) {}
void MouseDriver::Press(MouseButton) {}
void MouseDriver::Release(MouseButton) {}
void MouseDriver::Tick() {}
}  // namespace kuku
