// Text helpers of the machine's text services. Texts are UTF-8 in the program; their
// lengths are counted as the machine counts them, in Shift-JIS bytes: 1 for ASCII (and
// half-width katakana), 2 for every double-byte character.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kuku {

// Decodes UTF-8; an invalid byte becomes U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view text);
std::string EncodeUtf8(char32_t c);
std::string EncodeUtf8(const std::vector<char32_t>& text);

// 1 or 2: the columns (and Shift-JIS bytes) a character takes.
int CharWidth(char32_t c);
int TextWidth(std::string_view text);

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
