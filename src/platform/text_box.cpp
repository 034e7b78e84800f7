/*
 * Places text in a box on a text layer, at its left edge or centred by what shows. ColumnIn
 * measures the text between its outer blanks and picks the starting column, and PlaceText prints
 * from there. PlaceTextWithNumber takes the column of the filled pattern, then prints the words
 * and the number separately, each in its own colour.
 */
#include "platform/text_box.h"

#include <algorithm>
#include <string>

#include "texts/text_table.h"
#include "texts/text_width.h"

namespace kuku {

namespace {

bool IsBlank(char32_t c) {
  return c == U' ' || c == U'\u3000';
}

// The widths of the blanks before and after what shows.
struct Margins {
  int lead = 0;
  int ink = 0;
};

Margins MarginsOf(std::string_view text) {
  const std::vector<char32_t> chars = DecodeUtf8(text);
  size_t first = 0;
  while (first < chars.size() && IsBlank(chars[first])) ++first;
  size_t last = chars.size();
  while (last > first && IsBlank(chars[last - 1])) --last;
  Margins m;
  for (size_t i = 0; i < first; ++i) m.lead += CharWidth(chars[i]);
  for (size_t i = first; i < last; ++i) m.ink += CharWidth(chars[i]);
  return m;
}

}  // namespace

int InkWidth(std::string_view text) {
  return MarginsOf(text).ink;
}

int ColumnIn(const TextBox& box, std::string_view text) {
  if (box.align == Align::kLeft) return box.column;
  const Margins m = MarginsOf(text);
  const int offset = std::max(0, (box.width - m.ink) / 2);
  // The leading blanks are printed too, so the start moves left by their width. Column 10, width
  // 20, lead 2 and ink 6 give 10 + 7 - 2 = 15, and the ink begins at 17.
  return std::max(1, box.column + offset - m.lead);
}

void PlaceText(TextLayer& layer, const TextBox& box, int colour, std::string_view text) {
  PrintAt(layer, ColumnIn(box, text), box.row, colour, text);
}

std::string FilledPattern(std::string_view pattern, std::string_view number) {
  return Fill(pattern, {number});
}

void PlaceTextWithNumber(TextLayer& layer, const TextBox& box, int colour, std::string_view pattern,
                         int number_colour, std::string_view number) {
  // Measured on the filled text, since the bare pattern may differ in width.
  const int column = ColumnIn(box, FilledPattern(pattern, number));
  const TextField field = FindField(pattern, 1);
  if (field.begin == std::string_view::npos) {
    PrintAt(layer, column, box.row, colour, pattern);
    return;
  }
  const std::string_view before = pattern.substr(0, field.begin);
  const std::string_view after = pattern.substr(field.end);
  // A number wider than its field runs over the words after it, as it always has.
  const int field_width = field.width > 0 ? field.width : TextWidth(number);
  const int field_column = column + TextWidth(before);
  // With no words before the field, those after it start just past it: column 10 and a field of 3
  // give 13.
  if (before.empty()) {
    if (!after.empty()) PrintAt(layer, field_column + field_width, box.row, colour, after);
  } else {
    PrintAt(layer, column, box.row, colour,
            std::string(before) + std::string(static_cast<size_t>(field_width), ' ') +
                std::string(after));
  }
  // Last, so that the number goes over the blanks left for it.
  PrintAt(layer, field_column, box.row, number_colour, number);
}

}  // namespace kuku
