#include "platform/screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>

#include "platform/raster_ellipse.h"
#include "platform/raster_fill.h"
#include "platform/runtime_error.h"

namespace kuku {

namespace {

constexpr int kMaxRadius = 32767;

// A corner given relative to another, kept within int so that far-off corners clip.
int Offset(int base, int step) {
  const int64_t sum = int64_t{base} + step;
  return static_cast<int>(
      std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Angles within +-2*pi as single-precision values; a negative angle counts by its size.
double CheckedAngle(float angle) {
  constexpr float kTurn = static_cast<float>(2 * std::numbers::pi);
  if (!(std::fabs(angle) <= kTurn)) RaiseError(kIllegalFunctionCall);
  return std::fabs(static_cast<double>(angle));
}

}  // namespace

PixelBox PixelBox::Joined(const PixelBox& other) const {
  if (other.Empty()) return *this;
  if (Empty()) return other;
  return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
          std::max(bottom, other.bottom)};
}

PixelBox PixelBox::OnScreen() const {
  const PixelBox clipped{std::max(left, 0), std::max(top, 0), std::min(right, kScreenWidth),
                         std::min(bottom, kScreenHeight)};
  return clipped.Empty() ? PixelBox{} : clipped;
}

Screen::Screen() = default;

PixelBox Screen::TakeChanged() {
  const PixelBox changed = changed_;
  changed_ = {};
  return changed;
}

void Screen::Commit() {
  if (dirty_) ++generation_;
  dirty_ = false;
}

void Screen::Plot(int x, int y, int colour) {
  if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return;
  uint8_t& pixel = pixels_[y * kScreenWidth + x];
  const auto value = static_cast<uint8_t>(colour & 15);
  if (pixel != value) {
    pixel = value;
    dirty_ = true;
    changed_ = changed_.Joined({x, y, x + 1, y + 1});
  }
}

void Screen::Clear() {
  for (uint8_t& pixel : pixels_) {
    if (pixel != 0) dirty_ = true;
    pixel = 0;
  }
  last_ = {320, 200};
  if (dirty_) changed_ = kWholeScreen;
  Commit();
}

int Screen::At(int x, int y) const {
  if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return 0;
  return pixels_[y * kScreenWidth + x];
}

void Screen::Set(int x, int y, int colour) {
  Plot(x, y, colour);
  Commit();
}

void Screen::Line(int x1, int y1, int x2, int y2, int colour) {
  last_ = {x2, y2};
  // A line that lies wholly beyond one edge leaves nothing to walk.
  if ((x1 < 0 && x2 < 0) || (y1 < 0 && y2 < 0) || (x1 >= kScreenWidth && x2 >= kScreenWidth) ||
      (y1 >= kScreenHeight && y2 >= kScreenHeight)) {
    return;
  }
  // Bresenham's walk: every step goes to one of the eight neighbours, ends included.
  const int64_t dx = std::llabs(int64_t{x2} - x1);
  const int64_t dy = -std::llabs(int64_t{y2} - y1);
  const int sx = x1 < x2 ? 1 : -1;
  const int sy = y1 < y2 ? 1 : -1;
  int64_t err = dx + dy;
  int x = x1;
  int y = y1;
  for (;;) {
    Plot(x, y, colour);
    if (x == x2 && y == y2) break;
    const int64_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
  Commit();
}

void Screen::LineTo(int x2, int y2, int colour) {
  Line(last_.x, last_.y, x2, y2, colour);
}

void Screen::Box(int x1, int y1, int x2, int y2, int colour) {
  Line(x1, y1, x2, y1, colour);
  Line(x2, y1, x2, y2, colour);
  Line(x2, y2, x1, y2, colour);
  Line(x1, y2, x1, y1, colour);
  last_ = {x2, y2};
}

void Screen::Box(int x1, int y1, Step second, int colour) {
  Box(x1, y1, Offset(x1, second.dx), Offset(y1, second.dy), colour);
}

void Screen::FilledBox(int x1, int y1, int x2, int y2, int colour) {
  last_ = {x2, y2};
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), kScreenWidth - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), kScreenHeight - 1);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) Plot(x, y, colour);
  }
  Commit();
}

void Screen::FilledBox(int x1, int y1, Step second, int colour) {
  FilledBox(x1, y1, Offset(x1, second.dx), Offset(y1, second.dy), colour);
}

void Screen::Circle(int cx, int cy, float radius, int colour, const CircleOptions& options) {
  if (!(radius >= 0)) RaiseError(kIllegalFunctionCall);
  const float rounded = std::round(radius);
  if (rounded > kMaxRadius) RaiseError(kIllegalFunctionCall);
  const int r = static_cast<int>(rounded);
  const bool arc = options.start.has_value() || options.end.has_value();
  const double start = CheckedAngle(options.start.value_or(0.0f));
  const double end =
      options.end ? CheckedAngle(*options.end) : static_cast<double>(2 * std::numbers::pi);

  // The aspect in 256ths: up to 1 it flattens the circle, above 1 it narrows it.
  int rx = r;
  int ry = r;
  if (options.aspect) {
    const float aspect = *options.aspect;
    if (!(aspect >= 0)) RaiseError(kIllegalFunctionCall);
    const auto a = static_cast<int64_t>(std::lround(std::min(aspect, 65536.0f) * 256));
    if (a <= 256) {
      ry = static_cast<int>((int64_t{r} * a + 128) / 256);
    } else {
      rx = static_cast<int>((int64_t{r} * 256 + a / 2) / a);
    }
  }
  last_ = {cx, cy};
  // Wholly off the screen: nothing to trace (and no coordinate can overflow below).
  if (int64_t{cx} + rx < 0 || int64_t{cx} - rx >= kScreenWidth || int64_t{cy} + ry < 0 ||
      int64_t{cy} - ry >= kScreenHeight) {
    return;
  }

  const std::vector<Point> quarter = EllipseQuarter(rx, ry);
  const ArcRange range(start, end, 0.5 / std::max({rx, ry, 1}));
  const bool whole = !arc || range.Whole();
  for (const Point& p : quarter) {
    // p has y up; the four quarters lie at theta, pi - theta, pi + theta, 2*pi - theta.
    const double theta = whole ? 0.0 : std::atan2(p.y, p.x);
    const struct {
      int x, y;
      double angle;
    } mirrored[] = {{cx + p.x, cy - p.y, theta},
                    {cx - p.x, cy - p.y, std::numbers::pi - theta},
                    {cx - p.x, cy + p.y, std::numbers::pi + theta},
                    {cx + p.x, cy + p.y, 2 * std::numbers::pi - theta}};
    for (const auto& m : mirrored) {
      if (whole || range.Contains(m.angle)) Plot(m.x, m.y, colour);
    }
  }
  Commit();
}

void Screen::Paint(int x, int y, int paint, int border) {
  last_ = {x, y};
  // Paint colours above 31 keep their low five bits and 16..31 pass as they are; a pixel
  // holds four bits, so the fill shows the low four bits either way.
  if (paint > 31) paint &= 31;
  if (FloodFill(pixels_.data(), x, y, static_cast<uint8_t>(paint & 15),
                static_cast<uint8_t>(border & 15))) {
    changed_ = kWholeScreen;
    ++generation_;
  }
}

}  // namespace kuku
