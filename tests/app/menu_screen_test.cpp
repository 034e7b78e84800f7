/*
 * Checks the menu's picture by drawing it on a fake host and reading back single pixels and text
 * cells at fixed places. The fixture draws the menu before each of its tests, so those mostly just
 * read the machine's graphics and text screens; the last one spoils both and draws again. The two
 * tests of the wait build their own machine, because they look at how many ticks the drawing takes
 * and what becomes of a key.
 */
#include "app/menu_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "support/test_support.h"
#include "texts/text_width.h"
#include "texts/texts.h"

namespace kuku {
namespace {

using testing::CellsText;
using testing::FakeHost;
using testing::Key;
using testing::ScratchFolder;

class MenuScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { DrawMenuScreen(m); }

  int Pixel(int x, int y) const { return m.screen.At(x, y); }

  // The machine is built from the host and the folder's path, so both must be declared before it:
  // members are initialised in this order.
  FakeHost host;
  ScratchFolder folder;
  Machine m{host, folder.path()};
};

// The corner arcs have radius 48, so (5,5), about 61 pixels from the centre (48,48), is outside
// the frame. A gap in the outline would let colour 12 replace the 0 there.
TEST_F(MenuScreenTest, FrameIsClosedSoTheFillStaysInside) {
  // Outside the rounded corners: the fill must not have leaked there.
  for (const Point p : {Point{0, 0}, Point{639, 0}, Point{0, 399}, Point{639, 399}, Point{5, 5},
                        Point{634, 5}, Point{5, 394}, Point{634, 394}}) {
    EXPECT_EQ(Pixel(p.x, p.y), 0) << p.x << "," << p.y;
  }
  EXPECT_EQ(Pixel(20, 200), 12);
  EXPECT_EQ(Pixel(600, 200), 12);
  EXPECT_EQ(Pixel(320, 380), 12);
  // The frame lines and the ends of the arcs.
  for (const Point p : {Point{320, 0}, Point{639, 200}, Point{320, 399}, Point{0, 200},
                        Point{48, 0}, Point{0, 48}, Point{591, 399}, Point{639, 351}}) {
    EXPECT_EQ(Pixel(p.x, p.y), 9) << p.x << "," << p.y;
  }
}

// The arc's centre is (591,351): the first two points are the full circle's left and top ends, and
// (557,317), 34 pixels away both ways, lies between them.
TEST_F(MenuScreenTest, BottomRightCornerIsAQuarterArc) {
  // Points of the three-quarter circle that the corner must not draw.
  EXPECT_EQ(Pixel(543, 351), 12);
  EXPECT_EQ(Pixel(591, 303), 12);
  EXPECT_EQ(Pixel(557, 317), 12);
}

TEST_F(MenuScreenTest, EmblemDiscRimAndRing) {
  EXPECT_EQ(Pixel(104, 168), 13);
  EXPECT_EQ(Pixel(104 + 70, 168), 13);
  EXPECT_EQ(Pixel(104, 168 - 70), 13);
  EXPECT_EQ(Pixel(104 - 49, 168 + 49), 13);  // radius about 69 on a diagonal
  // Distances 80, 81 and 83 from the centre give the ring, its thin outline and the fill, so a
  // radius one pixel off fails.
  EXPECT_EQ(Pixel(104 + 80, 168), 4);
  EXPECT_EQ(Pixel(104, 168 + 80), 4);
  EXPECT_EQ(Pixel(104 + 81, 168), 9);
  EXPECT_EQ(Pixel(104 - 81, 168), 9);
  EXPECT_EQ(Pixel(104, 168 - 81), 9);
  EXPECT_EQ(Pixel(104 + 83, 168), 12);
}

TEST_F(MenuScreenTest, PanelAndButtonsWithBothCorners) {
  EXPECT_EQ(Pixel(207, 15), 9);
  EXPECT_EQ(Pixel(545, 321), 9);
  EXPECT_EQ(Pixel(210, 20), 11);
  EXPECT_EQ(Pixel(206, 14), 12);
  EXPECT_EQ(Pixel(546, 322), 12);
  for (int r = 1; r <= 9; ++r) {
    for (const int left : {240, 400}) {
      // Each button covers 113 by 17 pixels, edges included: item 1 runs from (240,32) to
      // (352,48). Colour 11 one pixel beyond pins the exact size.
      const int top = 32 * r;
      SCOPED_TRACE("button at " + std::to_string(left) + "," + std::to_string(top));
      EXPECT_EQ(Pixel(left, top), 9);
      EXPECT_EQ(Pixel(left + 112, top + 16), 9);
      EXPECT_EQ(Pixel(left + 113, top + 16), 11);
      EXPECT_EQ(Pixel(left + 112, top + 17), 11);
      EXPECT_EQ(Pixel(left - 1, top), 11);
      EXPECT_EQ(Pixel(left, top - 1), 11);
    }
  }
}

// The labels of items 1 to 18, as the menu shows them.
const std::array<std::string, 18> kLabels = {
    "２  の  だ  ん", "３  の  だ  ん", "４  の  だ  ん", "５  の  だ  ん", "６  の  だ  ん",
    "７  の  だ  ん", "８  の  だ  ん", "９  の  だ  ん", "  DATA CLEAR  ", "２・５  のだん",
    "３・４  のだん", "２３４５のだん", "６・７  のだん", "８・９　のだん", "６７８９のだん",
    "２〜９　のだん", "お  さ  ら  い", " お   わ   り "};

TEST_F(MenuScreenTest, LabelsStandOnTheirButtons) {
  for (int r = 1; r <= 9; ++r) {
    // Text cells are 8 by 16 pixels, so the label starts at its button's corner: for r = 1, row 3
    // and column 31 give y = 2*16 = 32 and x = 30*8 = 240.
    const int row = 2 * r + 1;
    EXPECT_EQ(CellsText(m.text, row, 31, 14), kLabels[r - 1]) << "item " << r;
    EXPECT_EQ(CellsText(m.text, row, 51, 14), kLabels[9 + r - 1]) << "item " << 9 + r;
    for (int c = 31; c <= 44; ++c) EXPECT_EQ(m.text.Cell(row, c).colour, 2) << row << "," << c;
    for (int c = 51; c <= 64; ++c) EXPECT_EQ(m.text.Cell(row, c).colour, 3) << row << "," << c;
    EXPECT_EQ(m.text.Cell(row, 30).part, TextCell::Part::kBlank);
    EXPECT_EQ(m.text.Cell(row, 45).part, TextCell::Part::kBlank);
    EXPECT_EQ(m.text.Cell(row, 65).part, TextCell::Part::kBlank);
  }
  // Item 18 begins with a single-byte space: its first character stands at columns 52..53.
  EXPECT_EQ(m.text.Cell(19, 51).part, TextCell::Part::kHalf);
  EXPECT_EQ(m.text.Cell(19, 52).ch, U'お');
  EXPECT_EQ(m.text.Cell(19, 52).part, TextCell::Part::kLeftHalf);
  EXPECT_EQ(m.text.Cell(19, 53).part, TextCell::Part::kRightHalf);
}

TEST(MenuLabelTexts, EachIsItsItemsLabelAButtonWide) {
  for (int item = 1; item <= kMenuItems; ++item) {
    const std::string_view label = Say(Language::kJapanese, MenuItemText(item));
    EXPECT_EQ(label, kLabels[static_cast<size_t>(item - 1)]) << "item " << item;
    // Width counts columns, two for a full-width character: item 1 has four of these and six
    // spaces, 8 + 6 = 14.
    EXPECT_EQ(TextWidth(label), 14) << "item " << item;
  }
}

TEST_F(MenuScreenTest, TitleAndInstructions) {
  EXPECT_EQ(CellsText(m.text, 9, 7, 14), "か　け　ざ　ん");
  EXPECT_EQ(CellsText(m.text, 11, 7, 12), "　九　九　の");
  EXPECT_EQ(CellsText(m.text, 13, 7, 14), "れ　ん　しゅう");
  EXPECT_EQ(m.text.Cell(9, 7).colour, 6);
  // This line begins with a full-width space on columns 7 and 8, so its first visible character is
  // at column 9.
  EXPECT_EQ(m.text.Cell(11, 9).colour, 7);
  EXPECT_EQ(m.text.Cell(13, 7).colour, 6);

  EXPECT_EQ(CellsText(m.text, 22, 33, 26), "  マウスで　えらびなさい  ");
  EXPECT_EQ(CellsText(m.text, 23, 33, 26), "きまったら　左ボタンをおす");
  for (int c = 33; c <= 58; ++c) {
    EXPECT_EQ(m.text.Cell(22, c).colour, 15) << c;
    EXPECT_EQ(m.text.Cell(23, c).colour, 30) << c;
  }
  EXPECT_EQ(m.text.Cell(22, 32).part, TextCell::Part::kBlank);
  EXPECT_EQ(m.text.Cell(23, 59).part, TextCell::Part::kBlank);

  EXPECT_EQ(m.text.Colour(), 7);
  EXPECT_EQ(m.text.CursorRow(), 24);
  EXPECT_EQ(m.text.CursorColumn(), 1);
}

TEST(MenuScreenWait, LastsThreeSecondsWithoutAKey) {
  FakeHost host;
  ScratchFolder folder;
  Machine m{host, folder.path()};
  DrawMenuScreen(m);
  // Ticks are virtual, and the exact match also shows that the drawing itself uses none.
  EXPECT_EQ(m.Ticks(), 3u * kTicksPerSecond);
  EXPECT_EQ(m.ReadKey(), kNoKey);
}

TEST(MenuScreenWait, AKeyEndsItAndStaysInTheBuffer) {
  FakeHost host;
  // Scheduled before the drawing, since the ticks pass inside DrawMenuScreen.
  host.At(10, Key('a'));
  ScratchFolder folder;
  Machine m{host, folder.path()};
  DrawMenuScreen(m);
  EXPECT_EQ(m.Ticks(), 10u);
  EXPECT_EQ(m.ReadKey(), 'a');
  EXPECT_EQ(m.ReadKey(), kNoKey);
}

TEST_F(MenuScreenTest, DrawingAgainGivesTheSamePicture) {
  // A copy, because the second drawing writes to the same machine's pixels.
  std::vector<uint8_t> first(m.screen.Pixels(), m.screen.Pixels() + kScreenWidth * kScreenHeight);
  const std::string first_text = m.text.TextDump();
  m.screen.FilledBox(0, 0, 639, 399, 5);
  PrintAt(m.text, 1, 1, 4, "left over");
  DrawMenuScreen(m);
  EXPECT_EQ(std::memcmp(first.data(), m.screen.Pixels(), first.size()), 0);
  EXPECT_EQ(m.text.TextDump(), first_text);
}

}  // namespace
}  // namespace kuku
