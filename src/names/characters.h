// What a child's name needs to know of Unicode: the kind and the script of each character, and
// the composed form of a text. The desktop asks libunistring; the browser, which has no
// libunistring, a table made from it at build time and the browser's own composition.
#pragma once

#include <string>
#include <string_view>

namespace kuku {

enum class CharacterKind : unsigned char {
  kOther,          // punctuation, symbols, separators
  kLetterOrDigit,  // a letter of any script, or a decimal digit
  kMark,           // a combining mark, part of the letter before it
  kControl,        // control, format, surrogate, private use, unassigned
};

CharacterKind KindOf(char32_t c);

// The writing system a character belongs to, by its Unicode name ("Latin", "Cyrillic", "Han");
// "Common" or "Inherited" for one that many share (digits, marks), "" for none.
std::string_view ScriptOf(char32_t c);

// The text in Unicode's composed form (NFC); false when it cannot be composed.
bool Compose(std::string_view utf8, std::string& composed);

}  // namespace kuku
