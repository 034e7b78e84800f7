// The 640 x 400 graphics screen of colour numbers 0..15 and its drawing operations.
// Coordinates outside the screen are clipped; the operations never touch other memory.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/screen_geometry.h"

namespace kuku {

// Pixels left..right-1 of rows top..bottom-1; empty when it holds none.
struct PixelBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool Empty() const { return right <= left || bottom <= top; }
  int Width() const { return Empty() ? 0 : right - left; }
  int Height() const { return Empty() ? 0 : bottom - top; }
  // The smallest box holding both.
  PixelBox Joined(const PixelBox& other) const;
  // The part inside the screen.
  PixelBox OnScreen() const;
  friend bool operator==(const PixelBox&, const PixelBox&) = default;
};
inline constexpr PixelBox kWholeScreen{0, 0, kScreenWidth, kScreenHeight};

// A second corner given relative to the first.
struct Step {
  int dx = 0;
  int dy = 0;
};

// Optional parts of a circle: an arc from start to end (radians, single precision, within
// -2*pi..2*pi, counter-clockwise on screen) and an aspect ratio (held as 256ths).
struct CircleOptions {
  std::optional<float> start;
  std::optional<float> end;
  std::optional<float> aspect;
};

class Screen {
 public:
  Screen();

  // Every pixel colour 0; the last point becomes (320, 200).
  void Clear();

  int At(int x, int y) const;  // 0 outside the screen
  void Set(int x, int y, int colour);

  // A solid line; its end point becomes the last point. Lines are 8-connected.
  void Line(int x1, int y1, int x2, int y2, int colour);
  void LineTo(int x2, int y2, int colour);  // on from the last point

  // The four lines of the rectangle with these corners.
  void Box(int x1, int y1, int x2, int y2, int colour);
  void Box(int x1, int y1, Step second, int colour);
  // Every pixel of the rectangle, both corners included.
  void FilledBox(int x1, int y1, int x2, int y2, int colour);
  void FilledBox(int x1, int y1, Step second, int colour);

  // A circle, arc or ellipse as a closed (for arcs: connected) 8-connected pixel chain.
  // The radius is rounded to whole pixels. Error 5 for a negative radius or an angle
  // beyond +-2*pi.
  void Circle(int cx, int cy, float radius, int colour, const CircleOptions& options = {});

  // Flood fill of the 4-connected region around (x, y) up to pixels of the border colour.
  // Paint colours above 31 are cut to five bits; the pixels show the low four bits.
  void Paint(int x, int y, int paint, int border);

  Point LastPoint() const { return last_; }  // for the tests

  // Grows with every change of a pixel, so a host can tell when to show a new frame.
  uint64_t Generation() const { return generation_; }
  const uint8_t* Pixels() const { return pixels_.data(); }
  // The box of every pixel changed since the last TakeChanged; empty when none.
  PixelBox Changed() const { return changed_; }
  PixelBox TakeChanged();

 private:
  void Plot(int x, int y, int colour);
  // Ends an operation: one step of the generation if any pixel changed.
  void Commit();

  std::array<uint8_t, kScreenWidth * kScreenHeight> pixels_{};
  Point last_{320, 200};
  uint64_t generation_ = 0;
  bool dirty_ = false;
  PixelBox changed_;
};

}  // namespace kuku
