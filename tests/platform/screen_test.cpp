// The drawing operations: what the screens rely on is that outlines are closed, arcs keep
// their end pixels, fills stop at outlines and end whatever colours they meet.
#include "platform/screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <queue>
#include <set>
#include <utility>
#include <vector>

#include "platform/runtime_error.h"

namespace kuku {
namespace {

// Scans row by row, so the result is ordered by y and then x. The colour has to be given as the
// screen stores it, in 0 to 15: a line drawn with 25 is found by asking for 9.
std::vector<Point> PixelsOf(const Screen& screen, int colour) {
  std::vector<Point> found;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (screen.At(x, y) == colour) found.push_back({x, y});
    }
  }
  return found;
}

// Whether the pixels form one piece when diagonal neighbours count.
bool Connected8(const std::vector<Point>& pixels) {
  // An empty set counts as not connected, so an outline that drew nothing at all fails the tests
  // instead of passing them.
  if (pixels.empty()) return false;
  // Holds the pixels not reached yet. Each one is erased as it is queued, so it is visited once
  // and the search ends; whatever is left afterwards belongs to a second piece.
  std::set<std::pair<int, int>> left;
  for (const Point& p : pixels) left.insert({p.x, p.y});
  std::queue<std::pair<int, int>> queue;
  queue.push(*left.begin());
  left.erase(left.begin());
  while (!queue.empty()) {
    auto [x, y] = queue.front();
    queue.pop();
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        auto it = left.find({x + dx, y + dy});
        if (it == left.end()) continue;
        queue.push(*it);
        left.erase(it);
      }
    }
  }
  return left.empty();
}

class ScreenTest : public ::testing::Test {
 protected:
  // The screen is large; keep it off the stack.
  std::unique_ptr<Screen> owned_ = std::make_unique<Screen>();
  // Has to stay below owned_: members are initialised in the order of their declaration, and this
  // reference is bound to what owned_ points to.
  Screen& screen = *owned_;

  // Draws a closed frame in colour 9: four straight sides joined by quarter arcs of radius 48,
  // whose centres lie 48 pixels in from the edges (639 - 48 = 591, 399 - 48 = 351). Angles start
  // at the right and run anticlockwise, so pi/2 is the top. The sides reach at least to the arcs'
  // end pixels, (48, 0) and (0, 48) for the first arc; a gap at such a joint would let a fill out.
  void DrawMenuFrame() {
    screen.Line(47, 0, 591, 0, 9);
    screen.Line(639, 47, 639, 351, 9);
    screen.Line(591, 399, 47, 399, 9);
    screen.Line(0, 47, 0, 351, 9);
    screen.Circle(48, 48, 48, 9, {1.570795f, 3.14159f, {}});
    screen.Circle(48, 351, 48, 9, {3.14159f, 4.712385f, {}});
    screen.Circle(591, 351, 48, 9, {4.712385f, 0.0f, {}});
    screen.Circle(591, 48, 48, 9, {0.0f, 1.570795f, {}});
  }
};

TEST_F(ScreenTest, SetAtClearAndGeneration) {
  const uint64_t start = screen.Generation();
  screen.Set(3, 4, 0x1C);  // shown as its low four bits
  EXPECT_EQ(screen.At(3, 4), 12);
  EXPECT_GT(screen.Generation(), start);

  const uint64_t before = screen.Generation();
  screen.Set(-1, 0, 5);
  screen.Set(640, 0, 5);
  screen.Set(0, 400, 5);
  screen.Set(3, 4, 12);  // same colour again: nothing changes
  // Pixels off the screen and a pixel that keeps its colour must not count as a change. Reading
  // off the screen gives 0 and is no error.
  EXPECT_EQ(screen.Generation(), before);
  EXPECT_EQ(screen.At(-1, 0), 0);
  EXPECT_EQ(screen.At(0, 400), 0);

  screen.FilledBox(10, 10, 20, 20, 5);
  screen.Line(1, 1, 30, 2, 6);
  screen.Clear();
  EXPECT_TRUE(PixelsOf(screen, 0).size() == size_t{kScreenWidth * kScreenHeight});
  // Clear also moves the last point, here left at (30, 2) by the line, back to the middle of the
  // 640 by 400 screen.
  EXPECT_EQ(screen.LastPoint(), (Point{320, 200}));
  EXPECT_GT(screen.Generation(), before);
}

TEST_F(ScreenTest, LinesIncludeBothEndsAndStep8Connected) {
  // The cases cover a shallow line, a single point, a steep line drawn leftwards, a diagonal
  // across the whole screen, and a horizontal and a vertical line drawn backwards.
  struct Case {
    int x1, y1, x2, y2;
  } cases[] = {{0, 0, 10, 3},    {5, 5, 5, 5},        {10, 10, 0, 30},
               {639, 0, 0, 399}, {591, 399, 47, 399}, {100, 50, 100, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
    screen.Clear();
    screen.Line(c.x1, c.y1, c.x2, c.y2, 9);
    EXPECT_EQ(screen.At(c.x1, c.y1), 9);
    EXPECT_EQ(screen.At(c.x2, c.y2), 9);
    const std::vector<Point> pixels = PixelsOf(screen, 9);
    // The longer of the two distances sets the number of steps: (0, 0) to (10, 3) takes 10 steps
    // and so 11 pixels, (10, 10) to (0, 30) takes 20 steps and 21 pixels.
    const int steps = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1));
    EXPECT_EQ(pixels.size(), size_t(steps + 1));  // one pixel per step, no doubled corners
    EXPECT_TRUE(Connected8(pixels));
    EXPECT_EQ(screen.LastPoint(), (Point{c.x2, c.y2}));
  }

  // Clipped at the edge: the part on the screen is drawn, nothing else is touched.
  screen.Clear();
  screen.Line(-10, -10, 10, 10, 25);
  // Of the 21 pixels from (-10, -10) to (10, 10), those from (0, 0) on are visible, which makes
  // 11. Colour 25 is stored as 25 & 15 = 9.
  EXPECT_EQ(PixelsOf(screen, 9).size(), 11u);
  EXPECT_EQ(screen.At(10, 10), 9);
}

TEST_F(ScreenTest, LinesOnFromTheLastPointCloseATriangle) {
  // Each LineTo starts where the line before it ended, so the order matters: right side down to
  // (416, 72), base back to (352, 72), then up to the apex at (384, 24).
  screen.Line(384, 24, 416, 72, 7);
  screen.LineTo(352, 72, 7);
  screen.LineTo(384, 24, 7);
  EXPECT_EQ(screen.LastPoint(), (Point{384, 24}));
  screen.Paint(384, 60, 4, 7);
  EXPECT_EQ(screen.At(384, 60), 4);
  // One point above the apex, one to the right of the base and a screen corner: had the outline a
  // gap, the fill would have spread to them.
  EXPECT_EQ(screen.At(384, 20), 0);
  EXPECT_EQ(screen.At(420, 72), 0);
  EXPECT_EQ(screen.At(0, 0), 0);
}

TEST_F(ScreenTest, BoxesAndFilledBoxes) {
  screen.Box(0, 0, 639, 399, 7);
  for (int x = 0; x < kScreenWidth; ++x) {
    ASSERT_EQ(screen.At(x, 0), 7);
    ASSERT_EQ(screen.At(x, 399), 7);
  }
  for (int y = 0; y < kScreenHeight; ++y) {
    ASSERT_EQ(screen.At(0, y), 7);
    ASSERT_EQ(screen.At(639, y), 7);
  }
  // Two rows of 640 pixels and two columns of 398, since the corners already belong to the rows.
  EXPECT_EQ(PixelsOf(screen, 7).size(), size_t{2 * 640 + 2 * 398});

  // Corners in either order, both included; the relative form names the same box.
  for (int variant = 0; variant < 3; ++variant) {
    screen.Clear();
    if (variant == 0) screen.FilledBox(88, 104, 568, 392, 3);
    if (variant == 1) screen.FilledBox(568, 392, 88, 104, 3);
    // The step counts from the first corner: 88 + 480 = 568 and 104 + 288 = 392, the opposite
    // corner of the other two variants.
    if (variant == 2) screen.FilledBox(88, 104, Step{480, 288}, 3);
    const std::vector<Point> filled = PixelsOf(screen, 3);
    // Both corners are included, hence 568 - 88 + 1 = 481 columns and 392 - 104 + 1 = 289 rows.
    EXPECT_EQ(filled.size(), size_t{481 * 289}) << variant;
    EXPECT_EQ(screen.At(88, 104), 3);
    EXPECT_EQ(screen.At(568, 392), 3);
    EXPECT_EQ(screen.At(87, 104), 0);
    EXPECT_EQ(screen.At(568, 393), 0);
  }

  screen.Clear();
  screen.FilledBox(-5, -5, 5, 5, 2);
  // Only columns and rows 0 to 5 are on the screen, 6 by 6 pixels.
  EXPECT_EQ(PixelsOf(screen, 2).size(), 36u);

  // The gauge box, given relative, upwards.
  screen.Clear();
  screen.Box(599, 392, Step{33, -32}, 7);
  EXPECT_EQ(screen.At(599, 360), 7);
  EXPECT_EQ(screen.At(632, 392), 7);
  screen.Paint(600, 391, 8, 7);
  // The box runs from (599, 360) to (632, 392). Inside its outline lie columns 600 to 631 and rows
  // 361 to 391, so 32 by 31 pixels are painted.
  EXPECT_EQ(PixelsOf(screen, 8).size(), size_t{32 * 31});
}

TEST_F(ScreenTest, FullCirclesAreRoundAndClosed) {
  for (int r : {1, 2, 5, 48, 80, 81, 150}) {
    SCOPED_TRACE(r);
    screen.Clear();
    screen.Circle(320, 200, static_cast<float>(r), 9);
    const std::vector<Point> ring = PixelsOf(screen, 9);
    EXPECT_TRUE(Connected8(ring));
    for (const Point& p : ring) {
      const double d = std::hypot(p.x - 320, p.y - 200);
      // Rounding to whole pixels puts a ring pixel up to about half a pixel off the true circle;
      // 0.6 leaves a little room above that.
      ASSERT_NEAR(d, r, 0.6) << p.x << "," << p.y;
    }
    for (Point end :
         {Point{320 + r, 200}, Point{320 - r, 200}, Point{320, 200 - r}, Point{320, 200 + r}}) {
      EXPECT_EQ(screen.At(end.x, end.y), 9);
    }
    if (r < 2) continue;
    screen.Paint(320, 200, 5, 9);
    // The area outside the ring is one piece, so a single gap would carry the fill to this corner.
    EXPECT_EQ(screen.At(0, 0), 0);
    for (const Point& p : PixelsOf(screen, 5)) {
      ASSERT_LT(std::hypot(p.x - 320, p.y - 200), r) << p.x << "," << p.y;
    }
  }
}

TEST_F(ScreenTest, RadiusIsRounded) {
  screen.Circle(100, 100, 9.6f, 9);
  // 9.6 is rounded up to 10, so the rightmost pixel is at 100 + 10. Afterwards the last point is
  // the centre, not a point of the ring.
  EXPECT_EQ(screen.At(110, 100), 9);
  EXPECT_EQ(screen.LastPoint(), (Point{100, 100}));
  screen.Circle(200, 100, 0.0f, 9);  // a single pixel
  EXPECT_EQ(screen.At(200, 100), 9);
}

TEST_F(ScreenTest, MenuCornerArcsKeepTheirEndPixelsAndStayInTheirQuadrant) {
  struct Case {
    int cx, cy;
    float start, end;
    Point from, to;
    int sx, sy;  // the quadrant: signs of x - cx and y - cy
  } cases[] = {
      {48, 48, 1.570795f, 3.14159f, {48, 0}, {0, 48}, -1, -1},
      {48, 351, 3.14159f, 4.712385f, {0, 351}, {48, 399}, -1, 1},
      {591, 351, 4.712385f, 0.0f, {591, 399}, {639, 351}, 1, 1},
      {591, 48, 0.0f, 1.570795f, {639, 48}, {591, 0}, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.start << " -> " << c.end);
    screen.Clear();
    screen.Circle(c.cx, c.cy, 48, 9, {c.start, c.end, {}});
    EXPECT_EQ(screen.At(c.from.x, c.from.y), 9);
    EXPECT_EQ(screen.At(c.to.x, c.to.y), 9);
    const std::vector<Point> arc = PixelsOf(screen, 9);
    EXPECT_TRUE(Connected8(arc));
    for (const Point& p : arc) {
      // A pixel on an axis gives 0 and passes, because the end pixels of a quarter lie exactly on
      // the axes. A pixel in a neighbouring quadrant makes one of the two products negative.
      ASSERT_GE((p.x - c.cx) * c.sx, 0) << p.x << "," << p.y;
      ASSERT_GE((p.y - c.cy) * c.sy, 0) << p.x << "," << p.y;
      ASSERT_NEAR(std::hypot(p.x - c.cx, p.y - c.cy), 48, 0.6);
    }
    // A quarter of the whole ring, not three quarters.
    auto full = std::make_unique<Screen>();
    full->Circle(c.cx, c.cy, 48, 9);
    // An arc that ran the wrong way round would still have the right end pixels but about three
    // times this many pixels in all.
    EXPECT_NEAR(double(arc.size()), PixelsOf(*full, 9).size() / 4.0, 3.0);
  }
}

TEST_F(ScreenTest, ArcThroughTwoPiAndNegativeAngles) {
  // From 3/2 pi on through 2 pi to pi/2: the right half.
  screen.Circle(320, 200, 50, 9, {4.712389f, 1.570796f, {}});
  for (const Point& p : PixelsOf(screen, 9)) ASSERT_GE(p.x, 320);
  EXPECT_EQ(screen.At(370, 200), 9);
  EXPECT_EQ(screen.At(320, 150), 9);
  EXPECT_EQ(screen.At(320, 250), 9);

  // A negative angle counts by its size: -pi/2 .. -pi is the top-left quarter.
  screen.Clear();
  screen.Circle(320, 200, 50, 9, {-1.570795f, -3.14159f, {}});
  for (const Point& p : PixelsOf(screen, 9)) {
    ASSERT_LE(p.x, 320);
    ASSERT_LE(p.y, 200);
  }
  EXPECT_EQ(screen.At(270, 200), 9);
}

TEST_F(ScreenTest, MenuFrameStopsTheFill) {
  DrawMenuFrame();
  screen.Paint(48, 48, 12, 9);
  // The screen's corners lie outside the rounded ones: (0, 0) is about 68 pixels from the arc's
  // centre (48, 48), well beyond the radius of 48. They stay 0 only if arcs and sides join without
  // a gap.
  for (Point corner : {Point{0, 0}, Point{639, 0}, Point{0, 399}, Point{639, 399}}) {
    EXPECT_EQ(screen.At(corner.x, corner.y), 0) << corner.x << "," << corner.y;
  }
  EXPECT_EQ(screen.At(320, 200), 12);
  // These two points touch the left and the top side from within, so the fill has to reach right
  // up to the outline.
  EXPECT_EQ(screen.At(1, 200), 12);
  EXPECT_EQ(screen.At(320, 1), 12);
}

TEST_F(ScreenTest, EmblemRingKeepsTheFrameFillOut) {
  // Each ring is drawn on a screen of its own first. On a shared screen the second circle would
  // simply paint over a common pixel and open a hole in the first ring.
  auto outer = std::make_unique<Screen>();
  outer->Circle(104, 168, 81, 9);
  auto inner = std::make_unique<Screen>();
  inner->Circle(104, 168, 80, 4);
  for (const Point& p : PixelsOf(*outer, 9)) {
    ASSERT_NE(inner->At(p.x, p.y), 4) << "rings share " << p.x << "," << p.y;
  }

  DrawMenuFrame();
  screen.Circle(104, 168, 81, 9);
  screen.Circle(104, 168, 80, 4);
  // Each fill stops at its own ring only: 13 at colour 4, then 12 at colour 9. Colour 4 is no
  // border for the second fill, so a gap in the outer ring would let it paint over the inner one,
  // which the next check would notice.
  screen.Paint(104, 168, 13, 4);
  screen.Paint(48, 48, 12, 9);
  for (const Point& p : PixelsOf(*inner, 4)) ASSERT_EQ(screen.At(p.x, p.y), 4);
  for (int y = 88; y <= 248; ++y) {
    for (int x = 24; x <= 184; ++x) {
      const double d = std::hypot(x - 104, y - 168);
      // Distances from 79 to 82 are left out, since the pixels of the two rings lie there. The
      // square reaches 80 pixels each way from the centre, so the points beyond 82 are found
      // towards its corners.
      if (d < 79) {
        ASSERT_EQ(screen.At(x, y), 13) << x << "," << y;
      } else if (d > 82) {
        ASSERT_EQ(screen.At(x, y), 12) << x << "," << y;
      }
    }
  }
}

TEST_F(ScreenTest, AspectFlattensTheCircle) {
  screen.Circle(304, 168, 304, 7, {{}, {}, 0.3f});
  const std::vector<Point> ellipse = PixelsOf(screen, 7);
  // The limits start beyond the opposite edges, so the first pixel replaces all four. Were the
  // outline empty, they would keep these values and the checks below would fail.
  int left = 640, right = -1, top = 400, bottom = -1;
  for (const Point& p : ellipse) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  EXPECT_EQ(left, 0);
  EXPECT_EQ(right, 608);
  // Below 1 the aspect shrinks the height: 304 * 0.3 = 91.2, about 91 rows above and below the
  // centre row, 183 in all. The width keeps the full radius, from 304 - 304 = 0 to 608.
  EXPECT_NEAR(bottom - top + 1, 183, 1);
  EXPECT_TRUE(Connected8(ellipse));

  // Above 1 the aspect narrows: 2.0 gives half the width, the full height.
  screen.Clear();
  screen.Circle(320, 200, 100, 7, {{}, {}, 2.0f});
  EXPECT_EQ(screen.At(370, 200), 7);
  EXPECT_EQ(screen.At(320, 100), 7);
  EXPECT_EQ(screen.At(371, 200), 0);
}

TEST_F(ScreenTest, FlatEllipsesStayClosed) {
  struct Case {
    float radius;
    float aspect;
  } cases[] = {{300, 0.01f}, {200, 0.02f}, {50, 0.05f}, {304, 0.3f}, {100, 4.0f}, {150, 12.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.radius << " aspect " << c.aspect);
    screen.Clear();
    // The short half-axis is very small in some cases: 300 * 0.01 gives 3 pixels and 50 * 0.05
    // only 2.5. There the outline moves many columns per row, and plotting one pixel per row would
    // leave it open.
    screen.Circle(320, 200, c.radius, 7, {{}, {}, c.aspect});
    EXPECT_TRUE(Connected8(PixelsOf(screen, 7)));
    screen.Paint(320, 200, 2, 7);
    EXPECT_EQ(screen.At(320, 200), 2);
    // Nothing escapes: every painted pixel has outline pixels above and below it.
    for (const Point& p : PixelsOf(screen, 2)) {
      bool above = false, below = false;
      for (int y = p.y - 1; y >= 0 && !above; --y) above = screen.At(p.x, y) == 7;
      for (int y = p.y + 1; y < kScreenHeight && !below; ++y) below = screen.At(p.x, y) == 7;
      ASSERT_TRUE(above && below) << p.x << "," << p.y;
    }
    EXPECT_EQ(screen.At(0, 0), 0);
  }
}

TEST_F(ScreenTest, ResultFigureBands) {
  // Three nested ellipses around (304, 168) whose left ends are at x = 48, 24 and 0. The seeds at
  // x = 10, 46 and 100 therefore fall into the outer band, the inner band and the middle.
  for (float r : {256.0f, 280.0f, 304.0f}) screen.Circle(304, 168, r, 7, {{}, {}, 0.3f});
  screen.Paint(10, 168, 2, 7);
  screen.Paint(46, 168, 4, 7);
  screen.Paint(100, 168, 12, 7);
  EXPECT_EQ(screen.At(10, 168), 2);
  // Painted from the left, each band must also be filled at its right end: 598 lies between the
  // edges at 584 and 608, 572 between those at 560 and 584.
  EXPECT_EQ(screen.At(598, 168), 2);
  EXPECT_EQ(screen.At(36, 168), 4);
  EXPECT_EQ(screen.At(572, 168), 4);
  EXPECT_EQ(screen.At(304, 168), 12);
  EXPECT_EQ(screen.At(304, 100), 12);
  for (Point outside : {Point{0, 0}, Point{639, 168}, Point{304, 300}, Point{304, 60}}) {
    EXPECT_EQ(screen.At(outside.x, outside.y), 0) << outside.x << "," << outside.y;
  }
}

TEST_F(ScreenTest, ClosingScreenShowsPaintAsItsLowBits) {
  screen.Box(184, 96, 424, 208, 7);
  screen.Box(200, 112, 408, 192, 7);
  screen.Paint(192, 104, 27, 7);
  screen.Paint(210, 120, 13, 7);
  EXPECT_EQ(screen.At(192, 104), 11);
  EXPECT_EQ(screen.At(420, 200), 11);
  EXPECT_EQ(screen.At(300, 150), 13);
  EXPECT_EQ(screen.At(183, 96), 0);
  // The outer box has 239 by 111 pixels inside its outline; the inner box, outline included, takes
  // 209 by 81 of them away. Colour 27 is stored as 27 & 15 = 11.
  EXPECT_EQ(PixelsOf(screen, 11).size(), size_t{239 * 111 - 209 * 81});
  EXPECT_EQ(PixelsOf(screen, 13).size(), size_t{207 * 79});

  // Above 31 the colour keeps its low five bits first: 59 & 31 = 27, shown as 11.
  screen.Clear();
  screen.Paint(5, 5, 59, 7);
  EXPECT_EQ(screen.At(639, 399), 11);
}

TEST_F(ScreenTest, FillEdgeCases) {
  screen.Box(100, 100, 200, 200, 9);
  const uint64_t before = screen.Generation();
  screen.Paint(100, 150, 5, 9);  // on the border: nothing
  screen.Paint(-1, 150, 5, 9);   // off the screen: nothing
  // An unchanged generation shows that neither call wrote a pixel, not even one it set back
  // afterwards.
  EXPECT_EQ(screen.Generation(), before);
  EXPECT_TRUE(PixelsOf(screen, 5).empty());

  // Painting with the colour already there, or with the border colour, still ends.
  screen.Paint(150, 150, 0, 9);
  EXPECT_EQ(screen.At(150, 150), 0);
  screen.Paint(150, 150, 9, 9);
  EXPECT_EQ(screen.At(150, 150), 9);
  EXPECT_EQ(screen.At(50, 50), 0);

  // The border is compared by its low four bits; the fill passes other colours.
  screen.Clear();
  screen.Box(100, 100, 200, 200, 9);
  screen.FilledBox(10, 10, 20, 20, 3);
  screen.Paint(0, 0, 6, 25);
  EXPECT_EQ(screen.At(15, 15), 6);
  EXPECT_EQ(screen.At(639, 399), 6);
  EXPECT_EQ(screen.At(150, 150), 0);
  // Everything but the outlined box, 101 by 101 pixels with its outline, becomes 6. Border 25
  // means 9 here, and the small box in colour 3 is painted over.
  EXPECT_EQ(PixelsOf(screen, 6).size(), size_t{640 * 400 - 101 * 101});
}

// The scanline fill against a plain pixel-by-pixel search on a scattered border.
TEST_F(ScreenTest, FillMatchesAPlainSearchOnAScatteredBorder) {
  // A fixed start value gives the same pattern on every run, so a failure can be repeated. The
  // unsigned arithmetic wraps round by definition.
  uint32_t state = 12345;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      state = state * 1103515245u + 12345u;
      // Taken from the upper half because the low bits of such a generator repeat after short
      // cycles. About 40 of 100 pixels become border, 10 get colour 3 and the rest stay 0.
      const uint32_t roll = (state >> 16) % 100;
      screen.Set(x, y, roll < 40 ? 9 : (roll < 50 ? 3 : 0));
    }
  }
  const int sx = 320, sy = 200;
  // The pattern may have put a border pixel here, and a fill that starts on the border paints
  // nothing.
  screen.Set(sx, sy, 0);
  std::vector<uint8_t> expected(kScreenWidth * kScreenHeight, 0);
  std::queue<Point> queue;
  queue.push({sx, sy});
  expected[sy * kScreenWidth + sx] = 1;
  size_t reached = 0;
  while (!queue.empty()) {
    const Point p = queue.front();
    queue.pop();
    ++reached;
    // Only the four direct neighbours count. The fill must not slip between two border pixels that
    // touch at a corner, which is why outlines joined only diagonally are enough to hold it.
    for (Point n :
         {Point{p.x + 1, p.y}, Point{p.x - 1, p.y}, Point{p.x, p.y + 1}, Point{p.x, p.y - 1}}) {
      if (n.x < 0 || n.x >= kScreenWidth || n.y < 0 || n.y >= kScreenHeight) continue;
      uint8_t& seen = expected[n.y * kScreenWidth + n.x];
      if (seen || screen.At(n.x, n.y) == 9) continue;
      // Marked when queued, not when taken out, so that a pixel reached from several sides enters
      // the queue once.
      seen = 1;
      queue.push(n);
    }
  }
  ASSERT_GT(reached, 1000u);  // the pattern leaves a sizeable region

  // A copy from before the fill: pixels outside the region are compared with the colour they had,
  // which the painted screen could no longer tell.
  auto before = std::make_unique<Screen>(screen);
  screen.Paint(sx, sy, 3, 9);  // the paint colour is already in the region
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const int want = expected[y * kScreenWidth + x] ? 3 : before->At(x, y);
      ASSERT_EQ(screen.At(x, y), want) << x << "," << y;
    }
  }
}

TEST_F(ScreenTest, OutOfRangeCircleArgumentsAreError5) {
  struct Case {
    float radius;
    CircleOptions options;
  } bad[] = {{-1.0f, {}},
             {-0.3f, {}},
             {32768.0f, {}},
             {std::nanf(""), {}},
             {10.0f, {7.0f, {}, {}}},
             {10.0f, {{}, -6.3f, {}}},
             {10.0f, {std::nanf(""), {}, {}}}};
  // Among the cases, -0.3 is refused although it would round to 0, 32768 is one above the largest
  // radius, and 7.0 and -6.3 exceed 2 pi (about 6.283) in size.
  for (const Case& c : bad) {
    try {
      screen.Circle(320, 200, c.radius, 7, c.options);
      // Reached only when Circle returns normally. The failure is recorded and the loop goes on to
      // the other cases.
      ADD_FAILURE() << "no error for radius " << c.radius;
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.code(), 5);
    }
  }
  // The arguments have to be checked before the first pixel is set, so that a refused circle
  // leaves no trace.
  EXPECT_TRUE(PixelsOf(screen, 7).empty());
  // The limits themselves are allowed.
  screen.Circle(320, 200, 32767.0f, 7);
  // A float cannot hold 2 pi exactly, and 6.2831855f is slightly above it, yet it has to be
  // accepted. Both angles point to the right, so the pixel at 320 + 10 is drawn.
  screen.Circle(320, 200, 10.0f, 7, {-6.2831855f, 6.2831855f, {}});
  EXPECT_EQ(screen.At(330, 200), 7);
}

}  // namespace
}  // namespace kuku
