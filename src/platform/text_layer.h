// The 80 x 25 text layer over the graphics screen: cells, the text cursor and colour codes.
// Rows 1..24 form the text window; row 25 stays blank unless printed to directly.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/screen.h"

namespace kuku {

inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;
// The pixels of one text cell on the 640 x 400 screen.
inline constexpr int kTextCellWidth = 8;
inline constexpr int kTextCellHeight = 16;

// Colour codes 0..31: the low three bits are colours 0..7 of the palette; +8 reverse video,
// +16 blinking.
inline constexpr int kReverse = 8;
inline constexpr int kBlink = 16;

struct TextCell {
  enum class Part : uint8_t {
    kBlank,      // shows the graphics beneath
    kHalf,       // a single-byte character
    kLeftHalf,   // the first column of a double-byte character
    kRightHalf,  // its second column (ch repeats the character)
  };
  char32_t ch = U' ';
  uint8_t colour = 7;
  Part part = Part::kBlank;
};

class TextLayer {
 public:
  TextLayer();

  // All 25 rows blank, cursor to row 1, column 1. The colour code stays.
  void Clear();

  // Row 1..25, column 1..80; anything else is error 5.
  void Locate(int row, int column);
  // 0..31; anything else is error 5.
  void SetColour(int code);
  int Colour() const { return colour_; }

  // Writes each character at the cursor in the current colour code. Reaching column 80 goes
  // on at column 1 of the next row. With a new line the cursor then goes to column 1 of the
  // next row; from row 24 (or 25) rows 1..24 scroll up and the cursor stays on row 24.
  void Print(std::string_view text, bool new_line);
  // The formatted print with a "&    &" format; no new line follows.
  void PrintUsing(std::string_view format, std::string_view text);

  // For the tests. After a character in column 80 the cursor stands there; the next one wraps.
  int CursorRow() const { return row_; }
  int CursorColumn() const { return column_ < kTextColumns ? column_ : kTextColumns; }
  const TextCell& Cell(int row, int column) const;  // 1-based
  bool HasBlinkingCell() const;
  // The pixels of the cells that blink; empty when none does.
  PixelBox BlinkingBox() const;

  // The rows as UTF-8: a double-byte character once for its two columns, blank cells as
  // spaces, trailing spaces left out; 25 lines, each ending in a new line.
  std::string TextDump() const;

  // Grows with every change of the cells.
  uint64_t Generation() const { return generation_; }
  // The pixels of every cell changed since the last TakeChanged; empty when none.
  PixelBox Changed() const { return changed_; }
  PixelBox TakeChanged();

 private:
  void Put(char32_t ch, int width);
  // Blanks a cell, and the other half of the double-byte character it held.
  void Erase(int row, int column);
  void NextRow();
  void ScrollWindow();
  TextCell& At(int row, int column);
  // Rows first..last, columns left..right (1-based) are to be drawn anew.
  void MarkChanged(int first, int last, int left, int right);

  std::array<TextCell, kTextColumns * kTextRows> cells_{};
  int row_ = 1;
  int column_ = 1;  // 81 right after a character in column 80
  int colour_ = 7;
  uint64_t generation_ = 0;
  PixelBox changed_;
};

// Places the cursor, sets the colour code, prints the text with a new line and sets the
// colour code back to 7.
void PrintAt(TextLayer& text, int column, int row, int colour, std::string_view message);

}  // namespace kuku
