/*
 * Drives a text screen of 25 rows by 80 columns through Locate, SetColour and the print calls,
 * then reads its cells and cursor back. A double-byte character fills two cells, a left and a
 * right half, and losing one half blanks the other. Rows 1 to 24 form the window that scrolls,
 * while row 25 stays put. A print starts where the cursor was left, so the order of calls within a
 * test matters. The generation number grows when the content may have changed.
 */
#include "platform/text_layer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime_error.h"
#include "texts/text_width.h"

namespace kuku {
namespace {

using Part = TextCell::Part;

// The characters of cells column..column+width-1 of a row, blank cells as '.', so that
// printed spaces and blank cells can be told apart.
std::string Cells(const TextLayer& text, int row, int column, int width) {
  std::string out;
  for (int c = column; c < column + width; ++c) {
    const TextCell& cell = text.Cell(row, c);
    if (cell.part == Part::kBlank) {
      out += '.';
    } else if (cell.part != Part::kRightHalf) {
      // The left half already gave the whole character, so its right half adds nothing; the result
      // can therefore have fewer characters than width.
      out += EncodeUtf8(cell.ch);
    }
  }
  return out;
}

std::string Row(const TextLayer& text, int row) {
  return Cells(text, row, 1, kTextColumns);
}

class TextLayerTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so cells, colour and cursor carry nothing over.
  TextLayer text;
};

TEST_F(TextLayerTest, FormattedPrintOfTheBoardsNumberFields) {
  text.Locate(8, 11);
  text.SetColour(0);
  text.PrintUsing("&    &", "　　７");  // exactly six bytes: printed unchanged
  EXPECT_EQ(Cells(text, 8, 11, 6), "　　７");
  EXPECT_EQ(text.Cell(8, 15).part, Part::kLeftHalf);
  EXPECT_EQ(text.Cell(8, 16).part, Part::kRightHalf);
  EXPECT_EQ(text.Cell(8, 16).ch, U'\uFF17');
  EXPECT_EQ(text.Cell(8, 16).colour, 0);
  EXPECT_EQ(text.CursorRow(), 8);
  EXPECT_EQ(text.CursorColumn(), 17);

  text.PrintUsing("&    &", "　７");  // four bytes: two spaces follow
  EXPECT_EQ(Cells(text, 8, 17, 6), "　７  ");
  EXPECT_EQ(text.Cell(8, 22).part, Part::kHalf);
  EXPECT_EQ(text.CursorColumn(), 23);

  // The print starts at column 23: abc takes 23 to 25, 九 takes 26 and 27, and the space takes 28,
  // leaving the cursor at 29.
  text.PrintUsing("&    &", "abc九九");  // cut where 九 would be split, a space instead
  EXPECT_EQ(Cells(text, 8, 23, 6), "abc九 ");
  text.PrintUsing("&    &", "abcdefgh");
  EXPECT_EQ(Cells(text, 8, 29, 7), "abcdef.");
  EXPECT_EQ(text.CursorColumn(), 35);
}

TEST_F(TextLayerTest, PrintAtLeavesCursorOnTheNextRowAndColourSeven) {
  PrintAt(text, 68, 2, 6, "ＥＳＣキー");
  EXPECT_EQ(text.CursorRow(), 3);
  EXPECT_EQ(text.CursorColumn(), 1);
  EXPECT_EQ(text.Colour(), 7);
  EXPECT_EQ(Cells(text, 2, 67, 12), ".ＥＳＣキー.");
  for (int c = 68; c <= 77; ++c) EXPECT_EQ(text.Cell(2, c).colour, 6) << c;
}

TEST_F(TextLayerTest, WrapsAtColumnEighty) {
  text.Locate(1, 79);
  text.Print("abc", false);
  EXPECT_EQ(Cells(text, 1, 79, 2), "ab");
  EXPECT_EQ(Cells(text, 2, 1, 2), "c.");
  EXPECT_EQ(text.CursorRow(), 2);
  EXPECT_EQ(text.CursorColumn(), 2);

  // A double-byte character never starts in column 80: it moves to the next row whole.
  text.Locate(3, 80);
  text.Print("九", false);
  EXPECT_EQ(text.Cell(3, 80).part, Part::kBlank);
  EXPECT_EQ(Cells(text, 4, 1, 3), "九.");
  EXPECT_EQ(text.CursorColumn(), 3);
}

TEST_F(TextLayerTest, FullRowThenNewLineLeavesNoEmptyRow) {
  text.Locate(5, 1);
  text.Print(std::string(80, 'x'), false);
  // The cursor waits in column 80 after filling it, as the wrap is put off until another character
  // comes.
  EXPECT_EQ(text.CursorRow(), 5);
  EXPECT_EQ(text.CursorColumn(), 80);
  text.Print("y", false);  // the next character wraps
  EXPECT_EQ(Cells(text, 6, 1, 2), "y.");

  text.Locate(8, 1);
  text.Print(std::string(80, 'z'), true);
  // The newline uses up the pending wrap: one move to row 9, not two to row 10.
  EXPECT_EQ(text.CursorRow(), 9);
  EXPECT_EQ(text.CursorColumn(), 1);
  EXPECT_EQ(text.Cell(9, 1).part, Part::kBlank);
}

TEST_F(TextLayerTest, NewLineFromTheLastWindowRowScrollsRowsOneToTwentyFour) {
  for (int r = 1; r <= 25; ++r) {
    text.Locate(r, 1);
    // Without a newline, even the print on row 25 moves nothing, so each row holds its own number
    // before the scroll.
    text.Print(std::to_string(r), false);
  }
  text.Locate(24, 3);
  text.Print("!", true);
  EXPECT_EQ(text.CursorRow(), 24);
  EXPECT_EQ(text.CursorColumn(), 1);
  EXPECT_EQ(Cells(text, 1, 1, 3), "2..");
  EXPECT_EQ(Cells(text, 22, 1, 3), "23.");
  EXPECT_EQ(Cells(text, 23, 1, 3), "24!");
  EXPECT_EQ(Row(text, 24), std::string(80, '.'));
  EXPECT_EQ(Cells(text, 25, 1, 3), "25.");  // the function-key row never scrolls

  // From row 25 the window scrolls as well and the cursor goes to row 24.
  text.Locate(25, 4);
  text.Print("#", true);
  EXPECT_EQ(text.CursorRow(), 24);
  EXPECT_EQ(Cells(text, 25, 1, 4), "25.#");
  EXPECT_EQ(Cells(text, 22, 1, 3), "24!");
}

TEST_F(TextLayerTest, WrapBelowRowTwentyFourScrolls) {
  text.Locate(1, 1);
  text.Print("top", false);
  text.Locate(24, 79);
  text.Print("abc", false);
  // a and b fill row 24, then c needs a new row: the window moves up, taking ab to row 23 and top
  // off the screen.
  EXPECT_EQ(Cells(text, 23, 79, 2), "ab");
  EXPECT_EQ(Cells(text, 24, 1, 2), "c.");
  EXPECT_EQ(text.CursorRow(), 24);
  EXPECT_EQ(text.CursorColumn(), 2);
  EXPECT_EQ(Row(text, 1), std::string(80, '.'));
}

TEST_F(TextLayerTest, OutOfRangePositionsAndColoursAreErrorFive) {
  struct Position {
    int row, column;
  };
  for (const Position p : {Position{26, 1}, Position{0, 1}, Position{1, 0}, Position{1, 81}}) {
    try {
      text.Locate(p.row, p.column);
      ADD_FAILURE() << "no error for " << p.row << "," << p.column;
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.code(), 5);
    }
  }
  for (const int code : {32, -1}) {
    try {
      text.SetColour(code);
      ADD_FAILURE() << "no error for colour " << code;
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.code(), 5);
    }
  }
  // The largest row, column and colour are still accepted; the cases above lie one step outside
  // the limits.
  text.Locate(25, 80);
  text.SetColour(31);
  EXPECT_EQ(text.CursorRow(), 25);
  EXPECT_EQ(text.CursorColumn(), 80);
  EXPECT_EQ(text.Colour(), 31);
}

TEST_F(TextLayerTest, WritingOverHalfADoubleByteCharacterBlanksTheOtherHalf) {
  text.Locate(1, 1);
  text.Print("九九九", false);
  text.Locate(1, 2);
  text.Print("a", false);  // over the right half of the first
  text.Locate(1, 5);
  text.Print("b", false);  // over the left half of the third
  // The three characters start in columns 1, 3 and 5; a in column 2 blanks column 1, and b in
  // column 5 blanks column 6.
  EXPECT_EQ(Cells(text, 1, 1, 6), ".a九b.");
  text.Locate(1, 4);
  text.Print("本", false);  // over the right half of the second and 'b'
  EXPECT_EQ(Cells(text, 1, 1, 6), ".a.本.");
}

TEST_F(TextLayerTest, DumpShowsWhatIsOnTheRows) {
  PrintAt(text, 68, 2, 6, "ＥＳＣキー  ");
  text.Locate(4, 2);
  text.Print("a", false);
  text.Locate(4, 5);
  text.Print("ｶﾅ　b", false);
  text.Locate(25, 80);
  text.Print("z", false);
  // Each row ends in a newline, blank cells before the last text become spaces, and the two spaces
  // printed after the key name are dropped.
  std::string expected = "\n" + std::string(67, ' ') + "ＥＳＣキー\n\n a  ｶﾅ　b\n";
  for (int r = 5; r <= 24; ++r) expected += "\n";
  expected += std::string(79, ' ') + "z\n";
  EXPECT_EQ(text.TextDump(), expected);
}

TEST_F(TextLayerTest, ClearBlanksEverythingAndKeepsTheColour) {
  text.SetColour(12);
  PrintAt(text, 10, 5, 22, "blink");
  text.Locate(25, 1);
  text.Print("fkeys", false);
  EXPECT_TRUE(text.HasBlinkingCell());
  const uint64_t before = text.Generation();
  // PrintAt has set the colour back to 7, so 3 is chosen here to show that Clear leaves it alone.
  text.SetColour(3);
  text.Clear();
  EXPECT_GT(text.Generation(), before);
  EXPECT_EQ(text.TextDump(), std::string(25, '\n'));
  EXPECT_FALSE(text.HasBlinkingCell());
  EXPECT_EQ(text.CursorRow(), 1);
  EXPECT_EQ(text.CursorColumn(), 1);
  EXPECT_EQ(text.Colour(), 3);
}

TEST_F(TextLayerTest, GenerationGrowsWithEveryPrintedCharacterOrScroll) {
  uint64_t last = text.Generation();
  const auto grew = [&] {
    // Compare before storing the new number, so that each call reports only growth since the
    // previous one.
    const bool changed = text.Generation() > last;
    last = text.Generation();
    return changed;
  };
  text.Print("a", false);
  EXPECT_TRUE(grew());
  text.Locate(24, 1);
  text.Print("", true);  // nothing printed, but the window scrolls
  EXPECT_TRUE(grew());
  PrintAt(text, 1, 1, 15, " ");
  EXPECT_TRUE(grew());
  EXPECT_FALSE(text.HasBlinkingCell());
  PrintAt(text, 1, 1, 16 + 8 + 2, " ");  // a blinking reverse space is a blinking block
  EXPECT_TRUE(text.HasBlinkingCell());
}

}  // namespace
}  // namespace kuku
