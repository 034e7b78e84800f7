// The graphics screen's size and the points and rectangles on it: apart from the screen
// itself, so that the drawing routines the screen is built of need not include it.
#pragma once

namespace kuku {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 400;

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// A rectangle by its edges; a box drawn on it has its frame lines on the edges.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  // Strictly inside: on a frame line is not inside.
  bool HoldsInside(Point p) const { return left < p.x && p.x < right && top < p.y && p.y < bottom; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace kuku
