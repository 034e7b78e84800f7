#include "platform/text_box.h"

#include <gtest/gtest.h>

#include "support/test_support.h"
#include "texts/text_width.h"

namespace kuku {
namespace {

using testing::CellsText;

TEST(ColumnIn, CentresWhatShowsAndLeavesBlanksBesideIt) {
  struct Case {
    TextBox box;
    std::string_view text;
    int column;
  };
  const Case cases[] = {
      {{7, 9, 14, Align::kCentre}, "か　け　ざ　ん", 7},
      {{7, 11, 14, Align::kCentre}, "　九　九　の", 7},  // the leading blank stands left of it
      {{31, 3, 14, Align::kCentre}, "  DATA CLEAR  ", 31},
      {{31, 3, 14, Align::kCentre}, "Review", 35},
      {{31, 3, 14, Align::kCentre}, "Stop!", 35},  // an odd margin: the extra column on the right
      {{28, 22, 36, Align::kCentre}, "  マウスで　えらびなさい  ", 33},
      {{1, 12, 80, Align::kCentre}, std::string_view("メモリが足りません(ERR=7)"), 28},
      {{10, 5, 4, Align::kCentre}, "longer than the box", 10},
      {{1, 5, 4, Align::kCentre}, "   x", 1},  // never left of the screen
      {{28, 9, 33, Align::kLeft}, "  left", 28},
  };
  for (const Case& c : cases) EXPECT_EQ(ColumnIn(c.box, c.text), c.column) << c.text;
}

TEST(PlaceTextWithNumber, WordsAroundTheNumberInTheirColours) {
  struct Case {
    std::string_view pattern;
    std::string_view number;
    std::string shown;
    int number_column;
  };
  const Case cases[] = {
      {"じかんは{1:10}びょうです。", "　１２", "じかんは　１２    びょうです。", 9},
      {"{1:10}てん　です。", "１００", "１００    てん　です。", 1},
      {"Time: {1} seconds", "12", "Time: 12 seconds", 7},
      {"{1} points", "100", "100 points", 1},
      // A number wider than its field runs over the words after it.
      {"あと{1:4}もん", "１２３", "あと１２３ん", 5},
  };
  for (const Case& c : cases) {
    TextLayer layer;
    PlaceTextWithNumber(layer, {1, 3, 40, Align::kLeft}, 5, c.pattern, 7, c.number);
    EXPECT_EQ(CellsText(layer, 3, 1, TextWidth(c.shown)), c.shown) << c.pattern;
    EXPECT_EQ(layer.Cell(3, c.number_column).colour, 7) << c.pattern;
    if (c.number_column > 1) {
      EXPECT_EQ(layer.Cell(3, 1).colour, 5) << c.pattern;
    }
  }
  // Words that begin with the field leave its blank columns untouched.
  TextLayer layer;
  PlaceTextWithNumber(layer, {28, 9, 33, Align::kLeft}, 6, "{1:10}てん", 7, "９０");
  EXPECT_EQ(layer.Cell(9, 32).part, TextCell::Part::kBlank);
  EXPECT_EQ(layer.Cell(9, 38).ch, U'て');
  EXPECT_EQ(layer.Cell(9, 38).colour, 6);
}

}  // namespace
}  // namespace kuku
