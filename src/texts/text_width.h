// UTF-8 and the width of a text on the screen. Texts are UTF-8 in the program; their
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

}  // namespace kuku
