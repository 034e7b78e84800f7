#include "platform/raster_ellipse.h"

#include <cstdint>
#include <cstdlib>
#include <numbers>

namespace kuku {

std::vector<Point> EllipseQuarter(int rx, int ry) {
  const int64_t a2 = int64_t{rx} * rx;
  const int64_t b2 = int64_t{ry} * ry;
  // How far (x, y) lies off the curve; the chain follows its smallest magnitude. The
  // radii stay below 32768, so every term fits in 64 bits.
  auto off = [&](int64_t x, int64_t y) { return std::llabs(b2 * x * x + a2 * y * y - a2 * b2); };

  std::vector<Point> chain;
  chain.reserve(static_cast<size_t>(rx) + ry + 1);
  int x = 0;
  int y = ry;
  chain.push_back({x, y});
  while (x < rx || y > 0) {
    if (x == rx) {
      --y;
    } else if (y == 0) {
      ++x;
    } else if (b2 * x < a2 * y) {
      // Flatter than 45 degrees: always one to the right, perhaps one down.
      if (off(x + 1, y - 1) < off(x + 1, y)) --y;
      ++x;
    } else {
      // Steeper: always one down, perhaps one to the right.
      if (off(x + 1, y - 1) < off(x, y - 1)) ++x;
      --y;
    }
    chain.push_back({x, y});
  }
  return chain;
}

ArcRange::ArcRange(double start, double end, double slack) {
  constexpr double kTurn = 2 * std::numbers::pi;
  if (end < start) end += kTurn;
  from_ = start - slack;
  to_ = end + slack;
  whole_ = to_ - from_ >= kTurn;
}

bool ArcRange::Contains(double angle) const {
  constexpr double kTurn = 2 * std::numbers::pi;
  for (double a : {angle - kTurn, angle, angle + kTurn}) {
    if (a >= from_ && a <= to_) return true;
  }
  return whole_;
}

}  // namespace kuku
