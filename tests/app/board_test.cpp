/*
 * Checks the answer board and the question gauge by drawing them and reading back single pixels
 * and text cells. BoardTest draws the board once in SetUp, over left-overs, and its tests only
 * read the result. GaugeTest needs no machine: each test draws on a fresh Screen of its own.
 * Pixels count from 0, text rows and columns from 1.
 */
#include "app/board.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text_format.h"
#include "support/test_support.h"

namespace kuku {
namespace {

using testing::CellsText;
using testing::FakeHost;
using testing::ScratchFolder;

// The number stands at the right, with full-width spaces in front, so each text takes the six
// columns that one cell has on the board.
TEST(BoardNumberText, ThreeFullWidthCharacters) {
  EXPECT_EQ(BoardNumberText(1), "　　１");
  EXPECT_EQ(BoardNumberText(7), "　　７");
  EXPECT_EQ(BoardNumberText(42), "　４２");
  EXPECT_EQ(BoardNumberText(90), "　９０");
}

class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Left-overs of an earlier screen that the board must clear.
    m.screen.FilledBox(0, 0, 639, 399, 5);
    PrintAt(m.text, 1, 5, 3, "left over");
    // Row 25 lies below the last row of numbers, 24, so printing the numbers alone would not
    // remove this text.
    m.text.Locate(25, 1);
    m.text.Print("row 25", false);
    DrawBoard(m);
  }

  int Pixel(int x, int y) const { return m.screen.At(x, y); }

  FakeHost host;
  ScratchFolder folder;
  Machine m{host, folder.path()};
};

TEST_F(BoardTest, BoardOutlineAndGreyBackground) {
  // Colour 3 at two opposite corners, with colour 7 one pixel further out below, fixes the area at
  // 480 by 288 pixels: 567 - 88 + 1 and 391 - 104 + 1.
  for (const Point p : {Point{88, 104}, Point{567, 391}, Point{300, 250}}) {
    EXPECT_EQ(Pixel(p.x, p.y), 3) << p.x << "," << p.y;
  }
  for (const Point p :
       {Point{87, 103}, Point{568, 392}, Point{87, 392}, Point{568, 103}, Point{568, 200},
        Point{300, 392}, Point{0, 0}, Point{639, 399}, Point{320, 0}, Point{0, 200}}) {
    EXPECT_EQ(Pixel(p.x, p.y), 7) << p.x << "," << p.y;
  }
  // These points lie just inside the screen's edge and just outside the board's outline, so a line
  // two pixels thick would fail. (615, 200) is where the gauge stands later; the board leaves it
  // grey.
  for (const Point p : {Point{10, 10}, Point{1, 1}, Point{86, 200}, Point{569, 200},
                        Point{320, 393}, Point{638, 398}, Point{615, 200}}) {
    EXPECT_EQ(Pixel(p.x, p.y), 8) << p.x << "," << p.y;
  }
}

TEST_F(BoardTest, NumbersStandInTheirCells) {
  struct Case {
    int n, row, column;
    const char* text;
  };
  // Number n stands in row 8 + 2 * ((n - 1) / 10) and column 11 + 6 * ((n - 1) % 10): 45 gives 8 +
  // 2 * 4 = 16 and 11 + 6 * 4 = 35.
  for (const Case& c :
       {Case{1, 8, 11, "　　１"}, Case{9, 8, 59, "　　９"}, Case{10, 8, 65, "　１０"},
        Case{90, 24, 65, "　９０"}, Case{45, 16, 35, "　４５"}}) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(CellsText(m.text, c.row, c.column, 6), c.text);
    for (int col = c.column; col < c.column + 6; ++col) {
      EXPECT_EQ(m.text.Cell(c.row, col).colour, 0) << col;
    }
  }
  // Each full-width character takes two cells, so the three characters of number 1 begin at
  // columns 11, 13 and 15, and the digit comes last.
  EXPECT_EQ(m.text.Cell(8, 11).ch, U'\u3000');
  EXPECT_EQ(m.text.Cell(8, 15).ch, U'\uFF11');
  EXPECT_EQ(m.text.Cell(8, 15).part, TextCell::Part::kLeftHalf);
}

TEST_F(BoardTest, NoOtherTextThanTheHintAndTheNumbers) {
  EXPECT_EQ(CellsText(m.text, 1, 68, 10), "やめるとき");
  EXPECT_EQ(CellsText(m.text, 2, 68, 10), "ＥＳＣキー");
  EXPECT_EQ(m.text.Cell(1, 68).colour, 2);
  EXPECT_EQ(m.text.Cell(2, 68).colour, 6);

  for (int row = 1; row <= kTextRows; ++row) {
    for (int column = 1; column <= kTextColumns; ++column) {
      const bool hint = row <= 2 && column >= 68 && column <= 77;
      // The full-width spaces before a number count as text, so all 60 columns of a number row
      // must be other than kBlank. The odd rows between stay blank.
      const bool number = row >= 8 && row <= 24 && row % 2 == 0 && column >= 11 && column <= 70;
      if (hint || number) {
        EXPECT_NE(m.text.Cell(row, column).part, TextCell::Part::kBlank) << row << "," << column;
      } else {
        EXPECT_EQ(m.text.Cell(row, column).part, TextCell::Part::kBlank) << row << "," << column;
      }
    }
  }
  // Every number once, in order, row by row.
  int n = 0;
  for (int k = 0; k < 9; ++k) {
    for (int j = 0; j < 10; ++j) {
      EXPECT_EQ(CellsText(m.text, 2 * k + 8, 11 + 6 * j, 6), BoardNumberText(++n));
    }
  }
}

TEST_F(BoardTest, LeavesTextColourBlackAndTheCursorAfterTheLastNumber) {
  // The last number, 90, fills columns 65 to 70 of row 24, which leaves the cursor at 71.
  EXPECT_EQ(m.text.Colour(), 0);
  EXPECT_EQ(m.text.CursorRow(), 24);
  EXPECT_EQ(m.text.CursorColumn(), 71);
}

// On a black screen, so that the gauge's own fill shows.
class GaugeTest : public ::testing::Test {
 protected:
  void Draw(int16_t n) { DrawGauge(screen, n); }
  Screen screen;
};

TEST_F(GaugeTest, OneQuestion) {
  Draw(1);
  // The box for one question runs from y 360 to 392, and its divider lies one pixel above it, at
  // 391 - 32 = 359.
  for (const Point p : {Point{599, 360}, Point{632, 360}, Point{599, 392}, Point{632, 392},
                        Point{615, 359}, Point{599, 359}, Point{632, 359}}) {
    EXPECT_EQ(screen.At(p.x, p.y), 7) << p.x << "," << p.y;
  }
  EXPECT_EQ(screen.At(600, 391), 8);
  EXPECT_EQ(screen.At(631, 361), 8);
  // One pixel beyond the drawing on each side the screen is still black.
  EXPECT_EQ(screen.At(615, 358), 0);
  EXPECT_EQ(screen.At(598, 375), 0);
  EXPECT_EQ(screen.At(633, 375), 0);
  EXPECT_EQ(screen.At(615, 393), 0);
}

TEST_F(GaugeTest, TenQuestions) {
  Draw(10);
  EXPECT_EQ(screen.At(599, 72), 7);
  EXPECT_EQ(screen.At(632, 72), 7);
  EXPECT_EQ(screen.At(599, 392), 7);
  EXPECT_EQ(screen.At(632, 392), 7);
  EXPECT_EQ(screen.At(615, 70), 0);
  for (int i = 1; i <= 10; ++i) {
    // Cells are 32 pixels high and count from the bottom: the first divider is at 359, the tenth
    // at 71. The box's top line is then at 72, directly under the tenth.
    const int divider = 391 - 32 * i;
    SCOPED_TRACE(i);
    EXPECT_EQ(screen.At(599, divider), 7);
    EXPECT_EQ(screen.At(615, divider), 7);
    EXPECT_EQ(screen.At(632, divider), 7);
    // The inside of the cell below the divider is grey, right up to it; the top divider
    // lies on the box's top line instead.
    EXPECT_EQ(screen.At(615, divider + 1), i < 10 ? 8 : 7);
    EXPECT_EQ(screen.At(615, divider + 2), 8);
    EXPECT_EQ(screen.At(600, divider + 16), 8);
    EXPECT_EQ(screen.At(631, divider + 30), 8);
  }
}

}  // namespace
}  // namespace kuku
