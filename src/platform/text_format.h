// The machine's number formats and fixed-width fields, on texts measured as the text layer
// counts them (texts/text_width.h).
#pragma once

#include <string>
#include <string_view>

namespace kuku {

// The decimal text of a 16-bit number with its sign position: " 7", "-12".
std::string DecimalText(int value);
// The same in full-width characters, as every number on the screen is shown.
std::string NumberText(int n);

// Every single-byte character that has a full-width form replaced by it.
std::string FullWidth(std::string_view text);

// n - width spaces, then the text; a longer text gives its first n bytes.
std::string RightJustify(std::string_view text, int n);

// The fixed-width field of a "&  ...  &" format: padded with spaces on the right, or cut to
// the field's width (one byte less and a space where the cut would split a character).
std::string FormatField(std::string_view format, std::string_view text);

}  // namespace kuku
