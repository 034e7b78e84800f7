// Texts placed in boxes of the text layer: a box is where a text may stand, and the text's
// column follows from its width, so that a text of any length lands as its box says.
#pragma once

#include <string_view>

#include "platform/text_layer.h"

namespace kuku {

enum class Align { kLeft, kCentre };

// Columns column .. column + width - 1 of one row.
struct TextBox {
  int column = 1;
  int row = 1;
  int width = kTextColumns;
  Align align = Align::kLeft;
};

// The width of the text without the blanks at either end: what shows of it.
int InkWidth(std::string_view text);

// The column the text begins in. A centred text is centred by what shows of it: blanks at
// either end are part of how it is written and stand beside the box's middle, not in it.
int ColumnIn(const TextBox& box, std::string_view text);

// PrintAt at the text's column in the box.
void PlaceText(TextLayer& layer, const TextBox& box, int colour, std::string_view text);

// A text with one number field ({1} or {1:WIDTH}): the words in their colour with the field
// blank, then the number in its colour at the field. Words that begin with the field are
// printed from after it.
void PlaceTextWithNumber(TextLayer& layer, const TextBox& box, int colour, std::string_view pattern,
                         int number_colour, std::string_view number);

// The pattern with the number in its field, as it shows.
std::string FilledPattern(std::string_view pattern, std::string_view number);

}  // namespace kuku
