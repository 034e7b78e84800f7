/*
 * Printed text is decoded into characters and kept cell by cell in a grid, at a cursor that wraps
 * and scrolls as it goes. Print hands each character to Put, which clears the old cells through
 * Erase, writes one or two new ones and moves on; NextRow and ScrollWindow take over at the edges.
 * Erase and At record no change themselves: their callers call MarkChanged and raise the
 * generation, which tell a drawer where and whether to draw anew.
 */
#include "platform/text_layer.h"

#include <algorithm>

#include "platform/runtime_error.h"
#include "platform/text_format.h"
#include "texts/text_width.h"

namespace kuku {

namespace {
// The last row of the text window; row 25 lies below it and never scrolls.
constexpr int kWindowRows = 24;
}  // namespace

TextLayer::TextLayer() = default;

void TextLayer::Clear() {
  cells_.fill(TextCell{});
  row_ = 1;
  column_ = 1;
  MarkChanged(1, kTextRows, 1, kTextColumns);
  ++generation_;
}

void TextLayer::Locate(int row, int column) {
  // Column 81, where Put may leave the cursor, is not a place that can be asked for.
  if (row < 1 || row > kTextRows || column < 1 || column > kTextColumns) {
    RaiseError(kIllegalFunctionCall);
  }
  row_ = row;
  column_ = column;
}

void TextLayer::SetColour(int code) {
  // This range also lets Put narrow the code to uint8_t without loss.
  if (code < 0 || code > 31) RaiseError(kIllegalFunctionCall);
  colour_ = code;
}

void TextLayer::Print(std::string_view text, bool new_line) {
  for (char32_t c : DecodeUtf8(text)) Put(c, CharWidth(c));
  if (new_line) NextRow();
}

void TextLayer::PrintUsing(std::string_view format, std::string_view text) {
  Print(FormatField(format, text), false);
}

const TextCell& TextLayer::Cell(int row, int column) const {
  // A place outside the grid reads as a blank cell instead of raising an error; it is static
  // because a reference to it is returned.
  static const TextCell kOutside{};
  if (row < 1 || row > kTextRows || column < 1 || column > kTextColumns) return kOutside;
  return cells_[static_cast<size_t>((row - 1) * kTextColumns + (column - 1))];
}

bool TextLayer::HasBlinkingCell() const {
  return std::any_of(cells_.begin(), cells_.end(), [](const TextCell& cell) {
    // A printed space is kHalf, not kBlank, so a blinking space counts here.
    return cell.part != TextCell::Part::kBlank && (cell.colour & kBlink) != 0;
  });
}

PixelBox TextLayer::BlinkingBox() const {
  PixelBox box;
  for (int row = 1; row <= kTextRows; ++row) {
    for (int column = 1; column <= kTextColumns; ++column) {
      const TextCell& cell = Cell(row, column);
      if (cell.part == TextCell::Part::kBlank || (cell.colour & kBlink) == 0) continue;
      // Row 2, column 3 gives x 16 to 24 and y 16 to 32.
      box = box.Joined({(column - 1) * kTextCellWidth, (row - 1) * kTextCellHeight,
                        column * kTextCellWidth, row * kTextCellHeight});
    }
  }
  return box;
}

PixelBox TextLayer::TakeChanged() {
  const PixelBox changed = changed_;
  changed_ = {};
  return changed;
}

void TextLayer::MarkChanged(int first, int last, int left, int right) {
  changed_ = changed_.Joined({(left - 1) * kTextCellWidth, (first - 1) * kTextCellHeight,
                              right * kTextCellWidth, last * kTextCellHeight});
}

std::string TextLayer::TextDump() const {
  std::string out;
  for (int row = 1; row <= kTextRows; ++row) {
    std::string line;
    for (int column = 1; column <= kTextColumns; ++column) {
      const TextCell& cell = Cell(row, column);
      switch (cell.part) {
        case TextCell::Part::kBlank:
          line += ' ';
          break;
        case TextCell::Part::kHalf:
        case TextCell::Part::kLeftHalf:
          line += EncodeUtf8(cell.ch);
          break;
        case TextCell::Part::kRightHalf:
          break;
      }
    }
    // For a line of spaces only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
    // whole line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    out += line;
    out += '\n';
  }
  return out;
}

// The wrap waits for the next character: after one in column 80 the cursor is at 81, so filling
// row 24 does not scroll by itself, and a new line then moves down just once.
void TextLayer::Put(char32_t ch, int width) {
  // A character that would not fit before the right edge goes on at the next row, whole.
  if (column_ + width - 1 > kTextColumns) NextRow();
  for (int c = column_; c < column_ + width; ++c) Erase(row_, c);
  if (width == 1) {
    At(row_, column_) = TextCell{ch, static_cast<uint8_t>(colour_), TextCell::Part::kHalf};
  } else {
    At(row_, column_) = TextCell{ch, static_cast<uint8_t>(colour_), TextCell::Part::kLeftHalf};
    At(row_, column_ + 1) = TextCell{ch, static_cast<uint8_t>(colour_), TextCell::Part::kRightHalf};
  }
  // Erasing may have blanked the other half of a double-byte character on either side.
  MarkChanged(row_, row_, std::max(column_ - 1, 1), std::min(column_ + width, kTextColumns));
  column_ += width;
  ++generation_;
}

void TextLayer::Erase(int row, int column) {
  // The other half is blanked through At, since calling Erase for it would come back to this cell,
  // not yet cleared, without end.
  TextCell& cell = At(row, column);
  // Half of a double-byte character cannot stand alone.
  if (cell.part == TextCell::Part::kLeftHalf && column < kTextColumns) {
    At(row, column + 1) = TextCell{};
  } else if (cell.part == TextCell::Part::kRightHalf && column > 1) {
    At(row, column - 1) = TextCell{};
  }
  cell = TextCell{};
}

void TextLayer::NextRow() {
  column_ = 1;
  // Row 25 comes here too, so text running past its end goes on at row 24 instead of leaving the
  // grid.
  if (row_ >= kWindowRows) {
    ScrollWindow();
    row_ = kWindowRows;
  } else {
    ++row_;
  }
}

void TextLayer::ScrollWindow() {
  const auto row_start = [this](int row) {
    return cells_.begin() + static_cast<std::ptrdiff_t>((row - 1) * kTextColumns);
  };
  // Rows 2..24 move to 1..23; copying forwards is right for this overlap because the target lies
  // before the source. Row 24 still holds its old text until the fill.
  std::copy(row_start(2), row_start(kWindowRows + 1), row_start(1));
  std::fill(row_start(kWindowRows), row_start(kWindowRows + 1), TextCell{});
  MarkChanged(1, kWindowRows, 1, kTextColumns);
  ++generation_;
}

TextCell& TextLayer::At(int row, int column) {
  // Without the bounds check of Cell: the callers must pass a place in the grid.
  return cells_[static_cast<size_t>((row - 1) * kTextColumns + (column - 1))];
}

void PrintAt(TextLayer& text, int column, int row, int colour, std::string_view message) {
  text.Locate(row, column);
  text.SetColour(colour);
  // The new line means that a short message at row 24 scrolls the window and ends up on row 23.
  text.Print(message, true);
  text.SetColour(7);
}

}  // namespace kuku
