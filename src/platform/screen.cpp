// Placeholder bodies; the drawing is written in its own change.
#include "platform/screen.h"

namespace kuku {
Screen::Screen() = default;
void Screen::Clear() {}
int Screen::At(int, int) const { return 0; }
void Screen::Set(int, int, int) {}
void Screen::Line(int, int, int, int, int) {}
void Screen::LineTo(int, int, int) {}
void Screen::Box(int, int, int, int, int) {}
void Screen::Box(int, int, Step, int) {}
void Screen::FilledBox(int, int, int, int, int) {}
void Screen::FilledBox(int, int, Step, int) {}
void Screen::Circle(int, int, float, int, const CircleOptions&) {}
void Screen::Paint(int, int, int, int) {}
void Screen::Plot(int, int, int) {}
}  // namespace kuku
