// Pixel chains of circles and ellipses, and the angular filter that cuts arcs from them.
#pragma once

#include <vector>

#include "platform/screen_geometry.h"

namespace kuku {

// One quarter of the ellipse with radii rx (horizontal) and ry (vertical), as offsets from
// the centre with y pointing up: from (0, ry) to (rx, 0), every step to an 8-neighbour, so
// the four mirrored quarters form a closed chain with no gaps even for very flat ellipses.
std::vector<Point> EllipseQuarter(int rx, int ry);

// The angles of an arc, counter-clockwise from start to end (through 2*pi when end is
// smaller), widened at both ends by `slack` radians so that end pixels are kept even when
// the angles are a hair short of the exact direction.
class ArcRange {
 public:
  ArcRange(double start, double end, double slack);
  bool Whole() const { return whole_; }
  // angle: 0..2*pi, 0 = right, pi/2 = up.
  bool Contains(double angle) const;

 private:
  double from_;
  double to_;
  bool whole_;
};

}  // namespace kuku
